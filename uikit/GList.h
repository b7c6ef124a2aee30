#pragma once
// A list of items made from a default item (or any item URL) and recycled through a pool.
// Setting the number of items asks the item renderer to fill each one. Scrolls along its
// layout (drag or code), clips its content, and keeps a selection.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "uikit/GComponent.h"

namespace uikit {

enum class ListLayout { SingleColumn, SingleRow, FlowHorizontal };
enum class ListSelectionMode { None, Single, Multiple };

class GList : public GComponent {
public:
    using ItemRenderer = std::function<void(int index, GObject* item)>;

    GList();
    ~GList() override;

    ItemRenderer itemRenderer;
    EventListener onClickItem; // context.initiator: the item

    // Full URL, or an item name of the list's own package.
    void SetDefaultItem(std::string url);
    const std::string& DefaultItem() const { return _defaultItem; }

    int NumItems() const { return NumChildren(); }
    // Adds items from the pool or returns extras to it; then renders every item.
    void SetNumItems(int count);
    // Empty url: the default item. Null when the URL names nothing.
    GObject* AddItemFromPool(std::string_view url = {});
    void RemoveChildToPoolAt(int index);
    void RemoveChildToPool(GObject* item);
    void RemoveChildrenToPool();
    size_t PoolSize() const;

    ListLayout Layout() const { return _layout; }
    void SetLayout(ListLayout layout) { _layout = layout; Arrange(); }
    void SetLineGap(float gap) { _lineGap = gap; Arrange(); }
    void SetColumnGap(float gap) { _columnGap = gap; Arrange(); }
    float ItemScale() const { return _itemScale; }
    void SetItemScale(float scale);
    // Positions the items again; called after every change the list knows of.
    void Arrange();

    ListSelectionMode SelectionMode() const { return _selectionMode; }
    void SetSelectionMode(ListSelectionMode mode) { _selectionMode = mode; }
    int SelectedIndex() const; // the first selected, -1 for none
    void SetSelectedIndex(int index);
    void AddSelection(int index);
    void RemoveSelection(int index);
    void ClearSelection();
    std::vector<int> Selection() const;

    // Along the layout's axis, from 0 to MaxScroll.
    float ScrollPos() const;
    void SetScrollPos(float pos);
    float MaxScroll() const;
    Vec2 ContentSize() const { return _contentSize; }
    // Scrolls the least amount that shows the whole item.
    void ScrollToView(int index);
    // A drag by `delta` (root units) moves the content with the finger.
    void DragBy(Vec2 delta);

    // A finger dragging over the list (or any of its items) scrolls it.
    void HandleTouchMove(EventContext& context) override { DragBy(context.delta); }
    void Setup(const nlohmann::json& desc, BuildContext& context) override;

protected:
    void OnSizeChanged() override;

private:
    GObject* Take(const std::string& url);
    void OnItemClick(GObject* item, EventContext& context);
    void SetItemSelected(GObject* item, bool selected);
    bool ItemSelected(const GObject* item) const;
    bool Vertical() const { return _layout != ListLayout::SingleRow; }

    std::string _defaultItem;
    std::map<std::string, std::vector<std::unique_ptr<GObject>>, std::less<>> _pool;
    std::map<const GObject*, std::string> _itemUrls;
    std::vector<GObjectRef> _selected;
    ListLayout _layout = ListLayout::SingleColumn;
    ListSelectionMode _selectionMode = ListSelectionMode::Single;
    float _lineGap = 0, _columnGap = 0, _itemScale = 1;
    Vec2 _contentSize;
    std::shared_ptr<bool> _alive;
};

} // namespace uikit
