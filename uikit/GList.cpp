/*
 * Fills itself with items built from URLs, places them by layout, and handles their scrolling and
 * selection. SetNumItems grows the list through AddItemFromPool and Take, shrinks it through
 * RemoveChildToPoolAt, then lets itemRenderer fill the items. Arrange positions the children and
 * records the content size, from which MaxScroll derives the scroll limit. A click on an item goes
 * through OnItemClick, which updates the selection before it calls onClickItem.
 */
#include "uikit/GList.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "uikit/BuildContext.h"
#include "uikit/GButton.h"
#include "uikit/JsonFields.h"
#include "uikit/PackageItem.h"
#include "uikit/UIPackage.h"

namespace uikit {

GList::GList() : _alive(std::make_shared<bool>(true)) { SetClips(true); }

// The flag goes down before the children are removed, so a click handler that still runs during
// destruction does not call into this list.
GList::~GList() {
    *_alive = false;
    RemoveChildren();
}

void GList::SetDefaultItem(std::string url) { _defaultItem = std::move(url); }

size_t GList::PoolSize() const {
    size_t n = 0;
    for (auto& [url, objs] : _pool) n += objs.size();
    return n;
}

// Reuses the item returned last for this URL, or builds a new one. The click handler is added only
// on creation; a pooled item keeps it, so adding it again on reuse would report each click twice.
GObject* GList::Take(const std::string& url) {
    auto it = _pool.find(url);
    if (it != _pool.end() && !it->second.empty()) {
        auto obj = std::move(it->second.back());
        it->second.pop_back();
        return AddChild(std::move(obj));
    }
    auto obj = UIPackage::CreateObjectFromURL(url);
    if (!obj) return nullptr;
    GObject* raw = obj.get();
    // Remembered so that the item later goes back to the pool of its own URL.
    _itemUrls[raw] = url;
    std::weak_ptr<bool> alive = _alive;
    GObjectRef ref = raw->Ref();
    raw->onClick.Add([this, alive, ref](EventContext& context) {
        // The handler holds a plain pointer to the list, so it first checks that the list and the
        // item exist and that the item is still a child here.
        auto a = alive.lock();
        GObject* item = ref.Get();
        if (a && *a && item && item->Parent() == this) OnItemClick(item, context);
    });
    return AddChild(std::move(obj));
}

GObject* GList::AddItemFromPool(std::string_view url) {
    std::string u(url.empty() ? std::string_view(_defaultItem) : url);
    if (u.empty()) {
        eng::Log::Warning(fmt::format("@GList \"{}\" has no default item", Name()));
        return nullptr;
    }
    GObject* item = Take(u);
    if (item) {
        // SetItemScale reaches only current children, so an item from the pool may carry an older
        // scale.
        item->SetScale(_itemScale, _itemScale);
        Arrange();
    }
    return item;
}

void GList::SetNumItems(int count) {
    // A negative count empties the list. Extras leave from the end, so the remaining items keep
    // their indexes.
    count = std::max(0, count);
    while (NumChildren() > count) RemoveChildToPoolAt(NumChildren() - 1);
    // Stops when an item can't be made, as the count would never be reached.
    while (NumChildren() < count)
        if (!AddItemFromPool()) break;
    if (itemRenderer)
        for (int i = 0; i < NumChildren(); ++i) itemRenderer(i, GetChildAt(i));
    // The renderer may have resized items, so they are placed once more.
    Arrange();
}

void GList::RemoveChildToPoolAt(int index) {
    GObject* item = GetChildAt(index);
    if (!item) return;
    // Deselected while still a child, so that it does not come back from the pool selected.
    SetItemSelected(item, false);
    auto it = _itemUrls.find(item);
    // An item that Take did not build has no recorded URL and goes to the default item's pool.
    std::string url = it != _itemUrls.end() ? it->second : _defaultItem;
    auto owned = RemoveChildAt(index);
    _pool[url].push_back(std::move(owned));
    Arrange();
}

void GList::RemoveChildToPool(GObject* item) { RemoveChildToPoolAt(GetChildIndex(item)); }

void GList::RemoveChildrenToPool() {
    while (NumChildren() > 0) RemoveChildToPoolAt(NumChildren() - 1);
}

void GList::SetItemScale(float scale) {
    _itemScale = scale;
    for (int i = 0; i < NumChildren(); ++i) GetChildAt(i)->SetScale(scale, scale);
    Arrange();
}

// Sizes count with the item's scale, and the gap after the last item is left out of the content
// size. Two column items 20 high with a gap of 5 end at y = 50, giving a content height of 45.
void GList::Arrange() {
    float x = 0, y = 0, lineExtent = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < NumChildren(); ++i) {
        GObject* c = GetChildAt(i);
        float w = c->Width() * c->Scale().x, h = c->Height() * c->Scale().y;
        if (_layout == ListLayout::SingleColumn) {
            c->SetPosition(0, y);
            y += h + _lineGap;
            maxX = std::max(maxX, w);
            maxY = y - _lineGap;
        } else if (_layout == ListLayout::SingleRow) {
            c->SetPosition(x, 0);
            x += w + _columnGap;
            maxX = x - _columnGap;
            maxY = std::max(maxY, h);
        } else {
            // In a list 100 wide with a column gap of 10, items 40 wide go to x = 0 and 50; the
            // third would end at 140 and wraps. The test x > 0 keeps an item wider than the list
            // from leaving an empty row before it.
            if (x > 0 && x + w > Width()) {
                x = 0;
                y += lineExtent + _lineGap;
                lineExtent = 0;
            }
            c->SetPosition(x, y);
            x += w + _columnGap;
            lineExtent = std::max(lineExtent, h);
            maxX = std::max(maxX, x - _columnGap);
            maxY = y + lineExtent;
        }
    }
    _contentSize = {maxX, maxY};
    // The content may have shrunk, so the old position is clamped to the new limit.
    SetScrollPos(ScrollPos());
}

void GList::OnSizeChanged() {
    GComponent::OnSizeChanged();
    Arrange();
}

float GList::ScrollPos() const { return Vertical() ? ScrollOffset().y : ScrollOffset().x; }

float GList::MaxScroll() const {
    return std::max(0.0f, Vertical() ? _contentSize.y - Height() : _contentSize.x - Width());
}

// Content 300 long in a view of 100 scrolls from 0 to 200; content that fits stays at 0. The
// offset across the axis is reset to 0.
void GList::SetScrollPos(float pos) {
    pos = std::clamp(pos, 0.0f, MaxScroll());
    SetScrollOffset(Vertical() ? Vec2{0, pos} : Vec2{pos, 0});
}

void GList::ScrollToView(int index) {
    GObject* c = GetChildAt(index);
    if (!c) return;
    float start = Vertical() ? c->Y() : c->X();
    float extent = Vertical() ? c->Height() * c->Scale().y : c->Width() * c->Scale().x;
    float view = Vertical() ? Height() : Width();
    float pos = ScrollPos();
    // With a view of 100 at position 0, an item from 120 to 150 moves the position to 50, so its
    // end meets the view's end.
    if (start < pos) SetScrollPos(start);
    else if (start + extent > pos + view) SetScrollPos(start + extent - view);
}

// Subtracted because content follows the finger: a vertical delta of -10 scrolls 10 further.
void GList::DragBy(Vec2 delta) { SetScrollPos(ScrollPos() - (Vertical() ? delta.y : delta.x)); }

bool GList::ItemSelected(const GObject* item) const {
    return std::any_of(_selected.begin(), _selected.end(), [&](const GObjectRef& r) { return r.Get() == item; });
}

void GList::SetItemSelected(GObject* item, bool selected) {
    // Drops handles of destroyed objects and the item's own entry, so that an item is never listed
    // twice.
    std::erase_if(_selected, [&](const GObjectRef& r) { return !r.Get() || r.Get() == item; });
    if (selected) _selected.push_back(item->Ref());
    if (auto* b = dynamic_cast<GButton*>(item)) {
        if (b->Mode() == ButtonMode::Common) b->SetMode(ButtonMode::Radio);
        b->SetSelected(selected);
    }
}

int GList::SelectedIndex() const {
    int best = -1;
    // Handles are kept in the order of selection, so the lowest child index has to be searched
    // for.
    for (auto& r : _selected) {
        int i = GetChildIndex(r.Get());
        if (i >= 0 && (best < 0 || i < best)) best = i;
    }
    return best;
}

std::vector<int> GList::Selection() const {
    std::vector<int> out;
    for (int i = 0; i < NumChildren(); ++i)
        if (ItemSelected(GetChildAt(i))) out.push_back(i);
    return out;
}

void GList::SetSelectedIndex(int index) {
    ClearSelection();
    AddSelection(index);
}

void GList::AddSelection(int index) {
    GObject* item = GetChildAt(index);
    if (!item || _selectionMode == ListSelectionMode::None) return;
    if (_selectionMode == ListSelectionMode::Single) ClearSelection();
    SetItemSelected(item, true);
}

void GList::RemoveSelection(int index) {
    if (GObject* item = GetChildAt(index)) SetItemSelected(item, false);
}

void GList::ClearSelection() {
    // Walks the children because SetItemSelected changes _selected. The final clear drops handles
    // to objects that are no longer children.
    for (int i = 0; i < NumChildren(); ++i)
        if (ItemSelected(GetChildAt(i))) SetItemSelected(GetChildAt(i), false);
    _selected.clear();
}

void GList::OnItemClick(GObject* item, EventContext& context) {
    int index = GetChildIndex(item);
    if (_selectionMode == ListSelectionMode::Single) SetSelectedIndex(index);
    else if (_selectionMode == ListSelectionMode::Multiple) SetItemSelected(item, !ItemSelected(item));
    // Works on a copy, so the item's own click event keeps its sender and initiator.
    EventContext c = context;
    c.sender = this;
    c.initiator = item;
    onClickItem.Call(c);
}

void GList::Setup(const nlohmann::json& d, BuildContext& context) {
    GComponent::Setup(d, context);
    const std::string where = Where(context, Name());
    SetClips(fields::String(d, "overflow", "hidden", where) == "hidden");
    constexpr ListLayout kLayouts[] = {ListLayout::SingleColumn, ListLayout::SingleRow,
                                       ListLayout::FlowHorizontal};
    // The array must keep the order of the words beside it, since the choice is used as its index.
    _layout = kLayouts[fields::Choice(d, "layout", {"column", "row", "flow"}, where)];
    constexpr ListSelectionMode kModes[] = {ListSelectionMode::Single, ListSelectionMode::Multiple,
                                            ListSelectionMode::None};
    _selectionMode = kModes[fields::Choice(d, "selectionMode", {"single", "multiple", "none"}, where)];
    _lineGap = fields::Float(d, "lineGap", _lineGap, where);
    _columnGap = fields::Float(d, "columnGap", _columnGap, where);
    _itemScale = fields::Float(d, "itemScale", _itemScale, where);
    std::string item = fields::String(d, "defaultItem", "", where);
    if (!item.empty() && !item.starts_with("ui://") && context.package) {
        const PackageItem* pi = context.package->GetItem(item);
        if (!pi) eng::Log::Warning(fmt::format("@UIPackage {}: default item \"{}\" is not in the package", where, item));
        else item = pi->url;
    }
    _defaultItem = item;
    int count = fields::Int(d, "numItems", 0, where);
    // Comes after the layout, scale and default item, which the new items need.
    if (count > 0) SetNumItems(count);
    Arrange();
}

} // namespace uikit
