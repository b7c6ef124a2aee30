/*
 * Holds a tree of children in ascending sorting order, which is also the drawing order; HitTest
 * walks it backwards so that the topmost child wins. Insertions and moves go through SortedIndex
 * or an equivalent search to keep that order. ConstructFromItem builds the whole component from a
 * description, in steps that depend on each other: controllers, children, strings, gears,
 * transitions, the extension section, and last the selected pages. Page changes reach the children
 * through ApplyController, and size changes through OnSizeChanged.
 */
#include "uikit/GComponent.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "uikit/BuildContext.h"
#include "uikit/Controller.h"
#include "uikit/DrawList.h"
#include "uikit/GRoot.h"
#include "uikit/JsonFields.h"
#include "uikit/ObjectFactory.h"
#include "uikit/PackageItem.h"
#include "uikit/StringsSource.h"
#include "uikit/Transition.h"
#include "uikit/UIPackage.h"

namespace uikit {

GComponent::GComponent() = default;

GComponent::~GComponent() {
    // Transitions hold refs to children: stop them before the children go.
    _transitions.clear();
    _children.clear();
}

GObject* GComponent::AddChild(std::unique_ptr<GObject> child) {
    if (!child) return nullptr;
    // Walks back from the end past siblings of a higher order: with orders 0, 0, 5, a new child of
    // order 0 lands at index 2.
    int index = NumChildren();
    while (index > 0 && _children[static_cast<size_t>(index - 1)]->SortingOrder() > child->SortingOrder()) --index;
    return AddChildAt(std::move(child), index);
}

// Counts the children below the order (lo) and those below or equal to it (hi); any index from lo
// to hi keeps the list sorted. With orders 0, 0, 5, 5 and order 5 the range is 2..4, so a request
// for 0 becomes 2. This relies on the list being sorted already.
int GComponent::SortedIndex(int index, int order) const {
    // Children of a higher sorting order stay above whatever index is asked for.
    int lo = 0, hi = 0;
    for (auto& c : _children) {
        if (c->SortingOrder() < order) ++lo;
        if (c->SortingOrder() <= order) ++hi;
    }
    return std::clamp(index, lo, hi);
}

GObject* GComponent::AddChildAt(std::unique_ptr<GObject> child, int index) {
    if (!child) return nullptr;
    if (child->_parent) {
        eng::Log::Error(fmt::format("@GComponent \"{}\": child \"{}\" already has a parent", Name(), child->Name()));
        return nullptr;
    }
    index = SortedIndex(index, child->SortingOrder());
    GObject* raw = child.get();
    raw->_parent = this;
    _children.insert(_children.begin() + index, std::move(child));
    // Root() is asked after the parent is set. A child added to a component that has no root yet
    // is not reported here.
    if (GRoot* root = Root()) root->OnAddedToStage(*raw);
    return raw;
}

std::unique_ptr<GObject> GComponent::RemoveChild(GObject* child) {
    int index = GetChildIndex(child);
    return index < 0 ? nullptr : RemoveChildAt(index);
}

std::unique_ptr<GObject> GComponent::RemoveChildAt(int index) {
    if (index < 0 || index >= NumChildren()) return nullptr;
    auto it = _children.begin() + index;
    // Ownership moves out before the slot is erased, so the child survives and passes to the
    // caller. RemoveChildren drops the result, which destroys each child.
    std::unique_ptr<GObject> child = std::move(*it);
    _children.erase(it);
    child->_parent = nullptr;
    return child;
}

void GComponent::RemoveChildren() {
    while (!_children.empty()) RemoveChildAt(NumChildren() - 1);
}

GObject* GComponent::GetChildAt(int index) const {
    return index >= 0 && index < NumChildren() ? _children[static_cast<size_t>(index)].get() : nullptr;
}

int GComponent::GetChildIndex(const GObject* child) const {
    for (size_t i = 0; i < _children.size(); ++i)
        if (_children[i].get() == child) return static_cast<int>(i);
    return -1;
}

// The child is taken out first, so the index counts positions among the remaining siblings. With
// A, B, C of equal order, moving A to 2 gives B, C, A.
void GComponent::SetChildIndex(GObject* child, int index) {
    int from = GetChildIndex(child);
    if (from < 0) return;
    auto owned = std::move(_children[static_cast<size_t>(from)]);
    _children.erase(_children.begin() + from);
    index = SortedIndex(index, owned->SortingOrder());
    _children.insert(_children.begin() + index, std::move(owned));
}

GObject* GComponent::GetChild(std::string_view name) const {
    for (auto& c : _children)
        if (c->Name() == name) return c.get();
    return nullptr;
}

namespace {
// Searches depth first: own looks in one component, then each child container is searched to its
// full depth before the next. A match deep inside the first child therefore wins over one directly
// in the second. Children that are not components are passed over.
template <typename T, typename Own> T* FindDeep(const GComponent& c, const Own& own) {
    if (T* found = own(c)) return found;
    for (int i = 0; i < c.NumChildren(); ++i)
        if (const auto* child = dynamic_cast<const GComponent*>(c.GetChildAt(i)))
            if (T* found = FindDeep<T>(*child, own)) return found;
    return nullptr;
}
} // namespace

GObject* GComponent::FindChild(std::string_view name) const {
    return FindDeep<GObject>(*this, [name](const GComponent& c) { return c.GetChild(name); });
}

Controller* GComponent::FindController(std::string_view name) const {
    return FindDeep<Controller>(*this, [name](const GComponent& c) { return c.GetController(name); });
}

Transition* GComponent::FindTransition(std::string_view name) const {
    return FindDeep<Transition>(*this, [name](const GComponent& c) { return c.GetTransition(name); });
}

Controller* GComponent::AddController(std::string name, std::vector<std::string> pages) {
    _controllers.push_back(std::make_unique<Controller>(this, std::move(name), std::move(pages)));
    return _controllers.back().get();
}

Controller* GComponent::GetController(std::string_view name) const {
    for (auto& c : _controllers)
        if (c->Name() == name) return c.get();
    return nullptr;
}

Transition* GComponent::AddTransition(std::unique_ptr<Transition> transition) {
    _transitions.push_back(std::move(transition));
    return _transitions.back().get();
}

Transition* GComponent::GetTransition(std::string_view name) const {
    for (auto& t : _transitions)
        if (t->Name() == name) return t.get();
    return nullptr;
}

void GComponent::ApplyController(const Controller& controller) {
    for (auto& c : _children) c->ApplyGears(controller);
}

// Restores the order that SortedIndex relies on when sorting orders have changed. The sort is
// stable, so siblings of equal order keep their places.
void GComponent::SortChildren() {
    std::stable_sort(_children.begin(), _children.end(),
                     [](const auto& a, const auto& b) { return a->SortingOrder() < b->SortingOrder(); });
}

void GComponent::OnSizeChanged() {
    for (auto& c : _children) c->ApplyRelations(RelationTarget::Parent, Size());
}

// Takes a point in this component's own coordinates and returns the deepest object hit, or null.
// Without clipping, children that stick out of the bounds can still be hit.
GObject* GComponent::HitTest(Vec2 local) {
    if (!Shown() || !Touchable()) return nullptr;
    bool inside = Rect{0, 0, Width(), Height()}.Contains(local);
    if (_clip && !inside) return nullptr;
    if (_touchChildren) {
        // Undoes the shift of ChildrenTransform: with a vertical scroll of 100, a touch at y = 20
        // is tested at y = 120 among the children.
        Vec2 inner = local + _scroll;
        for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
            GObject* c = it->get();
            if (!c->Shown()) continue;
            if (GObject* hit = c->HitTest(c->LocalTransform().Inverse().Apply(inner))) return hit;
        }
    }
    // No child took the touch. The component takes it itself only inside its bounds, and only if
    // it is opaque or its children are barred from touches.
    return inside && (_opaque || !_touchChildren) ? this : nullptr;
}

void GComponent::Draw(DrawContext& context) const { DrawChildren(context); }

// Each child gets its own copy of the context, so its transform, alpha and graying do not leak to
// its siblings. Alpha multiplies down the tree, 0.5 inside 0.5 giving 0.25, and a grayed parent
// grays everything below it.
void GComponent::DrawChildren(DrawContext& context) const {
    DrawContext inner = context;
    if (_clip) {
        Rect bounds = context.world.Bounds({0, 0, Width(), Height()});
        // A nested clip can only narrow the one it sits in.
        inner.clip = context.clipped ? context.clip.Intersect(bounds) : bounds;
        inner.clipped = true;
    }
    Affine base = context.world * ChildrenTransform();
    for (auto& c : _children) {
        if (!c->Shown() || c->Alpha() <= 0.0f) continue;
        DrawContext cc = inner;
        cc.world = base * c->LocalTransform();
        cc.alpha = inner.alpha * c->Alpha();
        cc.grayed = inner.grayed || c->Grayed();
        // The test uses the child's own size, so a culled child is skipped together with any
        // descendants that reach outside its box.
        if (cc.Culled(cc.world.Bounds({0, 0, c->Width(), c->Height()}))) continue;
        c->Draw(cc);
    }
}

void GComponent::Setup(const nlohmann::json& desc, BuildContext& context) {
    GObject::Setup(desc, context);
    const std::string where = Where(context, Name());
    _clip = fields::String(desc, "overflow", _clip ? "hidden" : "visible", where) == "hidden";
    _opaque = fields::Bool(desc, "opaque", _opaque, where);
}

void GComponent::ConstructExtension(const nlohmann::json&, BuildContext&) {}

// Builds one child from its description, or returns null after a warning, and the caller goes on
// with the rest. The three component types come from a package item, where "url" wins over "src"
// and "src" is looked up in the package being built; other types come from the factory.
std::unique_ptr<GObject> GComponent::BuildChild(const nlohmann::json& d, BuildContext& context) {
    std::string name = fields::String(d, "name", "", Where(context, "?"));
    const std::string where = Where(context, name);
    std::string type = fields::String(d, "type", "", where);
    std::unique_ptr<GObject> child;
    if (type == "component" || type == "button" || type == "label") {
        std::string src = fields::String(d, "src", "", where);
        std::string url = fields::String(d, "url", "", where);
        const PackageItem* item = !url.empty()              ? UIPackage::GetItemByURL(url)
                                  : (!src.empty() && context.package) ? context.package->GetItem(src)
                                                                      : nullptr;
        if (!item) {
            eng::Log::Warning(fmt::format("@UIPackage {}: no item \"{}\" to build the child from; skipped", where,
                                          url.empty() ? src : url));
            return nullptr;
        }
        child = UIPackage::CreateObjectFromItem(*item);
    } else {
        child = ObjectFactory::NewObject(type);
        if (!child) {
            eng::Log::Warning(fmt::format("@UIPackage {}: unknown type \"{}\"; skipped", where, type));
            return nullptr;
        }
    }
    // Runs on the finished object, so the fields of this placement are applied over what the item
    // gave it.
    if (child) child->Setup(d, context);
    return child;
}

// Keeps a pointer to the item rather than a copy, so the item must outlive the component.
void GComponent::ConstructFromItem(const PackageItem& item) {
    _item = &item;
    BuildContext context{item.package, this, item.name};
    const auto& d = item.desc;
    const std::string where = Where(context);
    Vec2 size = fields::Pair(d, "size", Size(), where);
    SetSize(size.x, size.y);
    _clip = fields::String(d, "overflow", "visible", where) == "hidden";
    _opaque = fields::Bool(d, "opaque", _opaque, where);

    // The starting pages wait here until the end, since there are no children or gears to apply
    // them to yet.
    std::vector<std::pair<int, Controller*>> selected;
    for (auto& c : fields::List(d, "controllers", where)) {
        std::vector<std::string> pages;
        for (auto& p : fields::List(c, "pages", where))
            if (p.is_string()) pages.push_back(p.get<std::string>());
        std::string cname = fields::String(c, "name", "", where);
        const int count = static_cast<int>(pages.size());
        int index = fields::Int(c, "selected", 0, where);
        if (pages.empty()) {
            eng::Log::Warning(fmt::format("@UIPackage {}: controller \"{}\" has no pages", where, cname));
        } else if (index < 0 || index >= count) {
            eng::Log::Warning(
                fmt::format("@UIPackage {}: controller \"{}\": \"selected\" {} is no page (0..{}); "
                            "the first page stays",
                            where, cname, index, count - 1));
            // With three pages, a "selected" of 3 or -1 falls back to page 0. A controller without
            // pages is still added, so it can be found by name, but the last loop skips it.
            index = 0;
        }
        Controller* ctrl = AddController(std::move(cname), std::move(pages));
        selected.emplace_back(index, ctrl);
    }

    std::vector<std::pair<GObject*, const nlohmann::json*>> built;
    for (auto& cd : fields::List(d, "children", where)) {
        auto child = BuildChild(cd, context);
        if (child) built.emplace_back(AddChild(std::move(child)), &cd);
    }
    // Strings are set before any page is applied, so they do not overwrite what the gears do at
    // the end.
    ApplyStrings(item);
    for (auto& [child, cd] : built)
        if (auto it = cd->find("gears"); it != cd->end()) child->SetupGears(*it, context);

    for (auto& td : fields::List(d, "transitions", where))
        if (auto t = Transition::FromJson(*this, td, context)) AddTransition(std::move(t));

    // Needs the children and controllers in place, since overrides such as the button's look them
    // up by name.
    ConstructExtension(d, context);
    for (auto& [index, ctrl] : selected) {
        if (ctrl->PageCount() == 0) continue;
        if (index != 0) ctrl->SetSelectedIndexSilently(index);
        // Runs for page 0 too, so the gears take up the first page even though no selection
        // changed.
        ApplyController(*ctrl);
    }
    OnConstruct();
}

// Looks up direct children by package, item and child name; a child without an entry keeps its
// text.
void GComponent::ApplyStrings(const PackageItem& item) {
    if (!item.package) return;
    for (auto& c : _children)
        if (auto text = StringsSource::Get(item.package->Name(), item.name, c->Name())) c->SetText(*text);
}

} // namespace uikit
