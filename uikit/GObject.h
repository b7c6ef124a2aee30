#pragma once
// The base of every element on screen: placement, look, input flags, relations, gears and
// the events that input produces. Owned by its parent component.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "uikit/EventListener.h"
#include "uikit/Gear.h"
#include "uikit/Geometry.h"
#include "uikit/Relation.h"

namespace uikit {

struct DrawContext;
class GComponent;
class GRoot;
struct BuildContext;

// A weak handle: reads as null once the object is gone.
class GObjectRef {
public:
    GObjectRef() = default;
    explicit GObjectRef(std::weak_ptr<GObject*> p) : _p(std::move(p)) {}
    GObject* Get() const {
        auto s = _p.lock();
        return s ? *s : nullptr;
    }

private:
    std::weak_ptr<GObject*> _p;
};

class GObject {
public:
    GObject();
    virtual ~GObject();
    GObject(const GObject&) = delete;
    GObject& operator=(const GObject&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    GComponent* Parent() const { return _parent; }
    // The root this object is on, or null when it is not on the stage.
    GRoot* Root() const;
    GObjectRef Ref() const { return GObjectRef(_self); }

    Vec2 Position() const { return {_x, _y}; }
    float X() const { return _x; }
    float Y() const { return _y; }
    void SetPosition(float x, float y);
    Vec2 Size() const { return {_width, _height}; }
    float Width() const { return _width; }
    float Height() const { return _height; }
    void SetSize(float width, float height);
    Vec2 Pivot() const { return {_pivotX, _pivotY}; }
    // asAnchor: the position is where the pivot sits, not the top left corner.
    void SetPivot(float x, float y, bool asAnchor = false);
    Vec2 Scale() const { return {_scaleX, _scaleY}; }
    void SetScale(float x, float y) { _scaleX = x, _scaleY = y; }
    float Rotation() const { return _rotation; } // degrees, clockwise
    void SetRotation(float degrees) { _rotation = degrees; }
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }
    const Color& GetColor() const { return _color; }
    virtual void SetColor(const Color& color) { _color = color; }

    bool Visible() const { return _visible; }
    void SetVisible(bool visible) { _visible = visible; }
    // Own flag and the display gear together.
    bool Shown() const { return _visible && _gearVisible; }
    void SetGearVisible(bool shown) { _gearVisible = shown; }
    bool Touchable() const { return _touchable; }
    void SetTouchable(bool touchable) { _touchable = touchable; }
    bool Grayed() const { return _grayed; }
    virtual void SetGrayed(bool grayed) { _grayed = grayed; }
    int SortingOrder() const { return _sortingOrder; }
    // Higher orders draw above and are hit first; the parent keeps its children sorted.
    void SetSortingOrder(int order);

    // Text and icon of objects that have them (texts, buttons, loaders); empty otherwise.
    virtual std::string Text() const { return {}; }
    virtual void SetText(std::string_view) {}
    virtual std::string Icon() const { return {}; }
    virtual void SetIcon(std::string_view) {}

    // Parent space from local space.
    Affine LocalTransform() const;
    // Root (design) space from local space.
    Affine WorldTransform() const;
    Vec2 LocalToRoot(Vec2 p) const { return WorldTransform().Apply(p); }
    Vec2 RootToLocal(Vec2 p) const { return WorldTransform().Inverse().Apply(p); }

    void AddRelation(RelationTarget target, RelationType type, Vec2 targetSize);
    const std::vector<Relation>& Relations() const { return _relations; }
    // Re-places this object against a target that now has `targetSize`.
    void ApplyRelations(RelationTarget target, Vec2 targetSize);

    Gear* GetGear(GearKind kind) const { return _gears[static_cast<size_t>(kind)].get(); }
    Gear& AddGear(GearKind kind, Controller* controller);
    void ApplyGears(const Controller& controller);

    // The deepest shown, touchable object under `local` (this object's space), or null.
    virtual GObject* HitTest(Vec2 local);
    virtual void Draw(DrawContext& context) const;
    // Reads the common fields of a child description of a package.
    virtual void Setup(const nlohmann::json& desc, BuildContext& context);

    EventListener onClick;
    EventListener onTouchBegin;
    EventListener onTouchMove;
    EventListener onTouchEnd;
    EventListener onRollOver;
    EventListener onRollOut;
    EventListener onSizeChanged;

    // Input routing calls these while an event bubbles through the object.
    virtual void HandleTouchBegin(EventContext&) {}
    virtual void HandleTouchMove(EventContext&) {}
    virtual void HandleTouchEnd(EventContext&) {}
    virtual void HandleClick(EventContext&) {}
    virtual void HandleRollOver(EventContext&) {}
    virtual void HandleRollOut(EventContext&) {}

protected:
    virtual void OnSizeChanged() {}

private:
    friend class GComponent;
    void SetupGears(const nlohmann::json& gears, BuildContext& context);
    void SetupRelations(const nlohmann::json& relations, BuildContext& context);

    std::string _name;
    GComponent* _parent = nullptr;
    std::shared_ptr<GObject*> _self;
    float _x = 0, _y = 0, _width = 0, _height = 0;
    float _pivotX = 0, _pivotY = 0;
    bool _pivotAsAnchor = false;
    float _scaleX = 1, _scaleY = 1, _rotation = 0, _alpha = 1;
    Color _color;
    bool _visible = true, _gearVisible = true, _touchable = true, _grayed = false;
    int _sortingOrder = 0;
    std::vector<Relation> _relations;
    std::array<std::unique_ptr<Gear>, 6> _gears;
};

} // namespace uikit
