#pragma once
// A container: owns its children (kept sorted by sorting order), its controllers and its
// transitions. Components built from a package item get them from the item; classes the
// game binds to an item override OnConstruct to pick up their named parts.
#include <memory>
#include <string_view>
#include <vector>

#include "uikit/GObject.h"

namespace uikit {

class Controller;
class Transition;
struct PackageItem;

class GComponent : public GObject {
public:
    GComponent();
    ~GComponent() override;

    // Takes ownership; returns the child. Kept after any siblings of the same sorting order.
    GObject* AddChild(std::unique_ptr<GObject> child);
    GObject* AddChildAt(std::unique_ptr<GObject> child, int index);
    // Gives the child back (drop it to dispose it); null when it is not a child.
    std::unique_ptr<GObject> RemoveChild(GObject* child);
    std::unique_ptr<GObject> RemoveChildAt(int index);
    void RemoveChildren();
    int NumChildren() const { return static_cast<int>(_children.size()); }
    GObject* GetChildAt(int index) const;
    int GetChildIndex(const GObject* child) const;
    void SetChildIndex(GObject* child, int index);
    // The first child of that name, or null.
    GObject* GetChild(std::string_view name) const;
    template <typename T>
    T* GetChildAs(std::string_view name) const {
        return dynamic_cast<T*>(GetChild(name));
    }

    Controller* AddController(std::string name, std::vector<std::string> pages);
    Controller* GetController(std::string_view name) const;
    int NumControllers() const { return static_cast<int>(_controllers.size()); }
    Transition* AddTransition(std::unique_ptr<Transition> transition);
    Transition* GetTransition(std::string_view name) const;
    // The first of that name at any depth: this component's own, then each child's, in order.
    GObject* FindChild(std::string_view name) const;
    Controller* FindController(std::string_view name) const;
    Transition* FindTransition(std::string_view name) const;

    bool TouchChildren() const { return _touchChildren; }
    void SetTouchChildren(bool value) { _touchChildren = value; }
    // An opaque component catches touches on its empty area too.
    bool Opaque() const { return _opaque; }
    void SetOpaque(bool value) { _opaque = value; }
    bool Clips() const { return _clip; }
    void SetClips(bool value) { _clip = value; }
    Vec2 ScrollOffset() const { return _scroll; }
    // Where children sit relative to this component (lists scroll their content).
    Affine ChildrenTransform() const { return {1, 0, 0, 1, -_scroll.x, -_scroll.y}; }

    const PackageItem* Item() const { return _item; }
    // Builds this component from a package item (children, controllers, transitions).
    void ConstructFromItem(const PackageItem& item);

    void ApplyController(const Controller& controller);
    void SortChildren();

    GObject* HitTest(Vec2 local) override;
    void Draw(DrawContext& context) const override;
    void Setup(const nlohmann::json& desc, BuildContext& context) override;

protected:
    // After the item is built; derived classes bind their named parts here.
    virtual void OnConstruct() {}
    // The item's own section for this kind of component ("button", ...).
    virtual void ConstructExtension(const nlohmann::json& itemDesc, BuildContext& context);
    void OnSizeChanged() override;
    void SetScrollOffset(Vec2 offset) { _scroll = offset; }
    void DrawChildren(DrawContext& context) const;

private:
    int SortedIndex(int index, int order) const;
    std::unique_ptr<GObject> BuildChild(const nlohmann::json& desc, BuildContext& context);
    void ApplyStrings(const PackageItem& item);

    std::vector<std::unique_ptr<GObject>> _children;
    std::vector<std::unique_ptr<Controller>> _controllers;
    std::vector<std::unique_ptr<Transition>> _transitions;
    const PackageItem* _item = nullptr;
    bool _touchChildren = true;
    bool _opaque = true;
    bool _clip = false;
    Vec2 _scroll;
};

} // namespace uikit
