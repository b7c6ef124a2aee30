/*
 * Holds the placement, look and flags of an element and turns them into transforms, hit tests and
 * reactions to change. Setup reads a description over the current values, then records relations
 * against the size just set. ApplyRelations later moves or resizes the object when a target
 * changes size, and ApplyGears lets a controller drive its gears. Size changes go through SetSize,
 * which tells the subclass first and listeners second.
 */
#include "uikit/GObject.h"

#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "uikit/BuildContext.h"
#include "uikit/Controller.h"
#include "uikit/DrawList.h"
#include "uikit/GComponent.h"
#include "uikit/GRoot.h"
#include "uikit/GWindow.h"
#include "uikit/GTween.h"
#include "uikit/JsonFields.h"
#include "uikit/StringsSource.h"
#include "uikit/UIPackage.h"

namespace uikit {

// Handles from Ref watch this shared cell, not the object itself, so the object can be owned by a
// unique_ptr and still be referred to weakly.
GObject::GObject() : _self(std::make_shared<GObject*>(this)) {}

GObject::~GObject() {
    *_self = nullptr;
    // Tweens that animate this object must not outlive it.
    GTween::Kill(static_cast<const void*>(this));
}

// Climbs to the topmost ancestor. A window at the top answers with its stage root; any other top
// that is not a GRoot gives null.
GRoot* GObject::Root() const {
    const GObject* o = this;
    while (o->_parent) o = o->_parent;
    if (auto* w = dynamic_cast<const GWindow*>(o)) return w->StageRoot();
    return dynamic_cast<GRoot*>(const_cast<GObject*>(o));
}

void GObject::SetPosition(float x, float y) {
    _x = x;
    _y = y;
}

void GObject::SetSize(float width, float height) {
    // Negative sizes become 0. An unchanged size returns early, so neither the hook nor the
    // listeners run for nothing.
    width = std::max(0.0f, width);
    height = std::max(0.0f, height);
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    OnSizeChanged();
    if (!onSizeChanged.IsEmpty()) onSizeChanged.Call(this);
}

void GObject::SetPivot(float x, float y, bool asAnchor) {
    _pivotX = x;
    _pivotY = y;
    _pivotAsAnchor = asAnchor;
}

void GObject::SetSortingOrder(int order) {
    if (order == _sortingOrder) return;
    _sortingOrder = order;
    // Draw and hit order follow the order of the children, so the parent has to sort again.
    if (_parent) _parent->SortChildren();
}

// Scales and rotates about the pivot, then places the pivot at (ox, oy). With size 100x40, pivot
// 0.5, 0.5, position 10, 20 and scale 2, the pivot stays at 60, 40 and the origin moves to 60 - 2
// * 50 = -40 and 40 - 2 * 20 = 0. As an anchor, the position itself would be the pivot's place.
Affine GObject::LocalTransform() const {
    float px = _pivotX * _width, py = _pivotY * _height;
    float ox = _pivotAsAnchor ? _x : _x + px;
    float oy = _pivotAsAnchor ? _y : _y + py;
    // The common case without rotation or scale needs no sine or cosine.
    if (_rotation == 0.0f && _scaleX == 1.0f && _scaleY == 1.0f) return {1, 0, 0, 1, ox - px, oy - py};
    float r = _rotation * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    Affine m{cs * _scaleX, sn * _scaleX, -sn * _scaleY, cs * _scaleY, 0, 0};
    m.tx = ox - (m.a * px + m.c * py);
    m.ty = oy - (m.b * px + m.d * py);
    return m;
}

Affine GObject::WorldTransform() const {
    Affine m = LocalTransform();
    // Works outwards from the object: each ancestor applies its transform for children first, then
    // its own placement.
    for (const GComponent* p = _parent; p; p = p->Parent()) m = p->LocalTransform() * (p->ChildrenTransform() * m);
    return m;
}

// Stores the present offset from the target, so the size and position must be final by now. For a
// child 50 wide at x = 80 in a target 200 wide, Center keeps 80 - 75 = 5, Width keeps -150 and
// Right keeps 120.
void GObject::AddRelation(RelationTarget target, RelationType type, Vec2 ts) {
    Relation r{target, type, 0.0f};
    switch (type) {
    case RelationType::Center: r.delta = _x - (ts.x - _width) * 0.5f; break;
    case RelationType::Middle: r.delta = _y - (ts.y - _height) * 0.5f; break;
    case RelationType::Width: r.delta = _width - ts.x; break;
    case RelationType::Height: r.delta = _height - ts.y; break;
    case RelationType::Right: r.delta = ts.x - _x; break;
    case RelationType::Bottom: r.delta = ts.y - _y; break;
    }
    _relations.push_back(r);
}

// Rebuilds the geometry from the stored offsets. If the target in the example of AddRelation grows
// to 300, Center alone gives x = 125 + 5 = 130, Width alone gives 150 and Right alone gives x =
// 180. When several relations set the same value, the last in the list wins.
void GObject::ApplyRelations(RelationTarget target, Vec2 ts) {
    // Sizes first, so centring uses the new size.
    float w = _width, h = _height;
    for (auto& r : _relations) {
        if (r.target != target) continue;
        if (r.type == RelationType::Width) w = ts.x + r.delta;
        if (r.type == RelationType::Height) h = ts.y + r.delta;
    }
    // One call for both sides, so listeners hear of a single change. They run before the position
    // below is updated.
    SetSize(w, h);
    for (auto& r : _relations) {
        if (r.target != target) continue;
        if (r.type == RelationType::Center) _x = (ts.x - _width) * 0.5f + r.delta;
        if (r.type == RelationType::Middle) _y = (ts.y - _height) * 0.5f + r.delta;
        if (r.type == RelationType::Right) _x = ts.x - r.delta;
        if (r.type == RelationType::Bottom) _y = ts.y - r.delta;
    }
}

Gear& GObject::AddGear(GearKind kind, Controller* controller) {
    // The kind is the index into the array of six slots, so there is one gear per kind and a
    // second one replaces the first.
    auto& slot = _gears[static_cast<size_t>(kind)];
    slot = std::make_unique<Gear>(kind, controller);
    // Taken from the object as it is now, so its own fields should be set up before its gears.
    slot->CaptureDefault(*this);
    return *slot;
}

void GObject::ApplyGears(const Controller& controller) {
    for (auto& g : _gears)
        if (g && g->GetController() == &controller) g->Apply(*this);
}

GObject* GObject::HitTest(Vec2 local) {
    if (!Shown() || !_touchable) return nullptr;
    return Rect{0, 0, _width, _height}.Contains(local) ? this : nullptr;
}

void GObject::Draw(DrawContext&) const {}

// Each field falls back to the current value, so a key that is absent changes nothing and defaults
// set by a constructor survive.
void GObject::Setup(const nlohmann::json& d, BuildContext& context) {
    // The name isn't known yet, so a warning about this field shows "?" in its place.
    _name = fields::String(d, "name", _name, Where(context, "?"));
    const std::string where = Where(context, _name);
    Vec2 xy = fields::Pair(d, "xy", {_x, _y}, where);
    Vec2 size = fields::Pair(d, "size", {_width, _height}, where);
    Vec2 pivot = fields::Pair(d, "pivot", {_pivotX, _pivotY}, where);
    Vec2 scale = fields::Pair(d, "scale", {_scaleX, _scaleY}, where);
    SetPosition(xy.x, xy.y);
    SetSize(size.x, size.y);
    SetPivot(pivot.x, pivot.y, fields::Bool(d, "pivotAsAnchor", _pivotAsAnchor, where));
    SetScale(scale.x, scale.y);
    SetRotation(fields::Float(d, "rotation", _rotation, where));
    SetAlpha(fields::Float(d, "alpha", _alpha, where));
    SetVisible(fields::Bool(d, "visible", _visible, where));
    SetTouchable(fields::Bool(d, "touchable", _touchable, where));
    SetGrayed(fields::Bool(d, "grayed", _grayed, where));
    SetColor(fields::Colour(d, "color", _color, where));
    // Written directly, so the parent is not asked to sort here.
    _sortingOrder = fields::Int(d, "sortingOrder", _sortingOrder, where);
    // Comes last because the offsets are measured from the position and size read above.
    if (auto it = d.find("relations"); it != d.end()) SetupRelations(*it, context);
}

void GObject::SetupRelations(const nlohmann::json& list, BuildContext& context) {
    const std::string where = Where(context, _name);
    if (!list.is_array()) {
        eng::Log::Warning(fmt::format("@UIPackage {}: \"relations\" is not a list", where));
        return;
    }
    for (auto& r : list) {
        auto target = ParseRelationTarget(fields::String(r, "target", "parent", where));
        std::string type = fields::String(r, "type", "", where);
        if (!target) {
            eng::Log::Warning(fmt::format("@UIPackage {}: unknown relation target in {}", where, r.dump()));
            continue;
        }
        // Offsets are measured against the design size for the root and the owner's size
        // otherwise, or zero without an owner.
        Vec2 ts = *target == RelationTarget::Root ? GRoot::DesignSize()
                  : context.owner                 ? context.owner->Size()
                                                  : Vec2{};
        std::vector<RelationType> types;
        // Two type names stand for a pair of relations. An unknown one leaves the list empty, so
        // nothing is added.
        if (type == "centerMiddle") types = {RelationType::Center, RelationType::Middle};
        else if (type == "size") types = {RelationType::Width, RelationType::Height};
        else if (auto t = ParseRelationType(type)) types = {*t};
        else eng::Log::Warning(fmt::format("@UIPackage {}: unknown relation type \"{}\"", where, type));
        for (auto t : types) AddRelation(*target, t, ts);
    }
}

void GObject::SetupGears(const nlohmann::json& list, BuildContext& context) {
    const std::string where = Where(context, _name);
    if (!list.is_array()) {
        eng::Log::Warning(fmt::format("@UIPackage {}: \"gears\" is not a list", where));
        return;
    }
    static const std::pair<std::string_view, GearKind> kKinds[] = {
        {"display", GearKind::Display}, {"xy", GearKind::Position}, {"size", GearKind::Size},
        {"look", GearKind::Look},       {"text", GearKind::Text},   {"icon", GearKind::Icon}};
    for (auto& g : list) {
        std::string kindName = fields::String(g, "kind", "", where);
        std::string ctrlName = fields::String(g, "controller", "", where);
        const GearKind* kind = nullptr;
        // The loop variable refers into the static table, so the pointer stays valid after the
        // loop.
        for (auto& [n, k] : kKinds)
            if (n == kindName) kind = &k;
        if (!kind) {
            eng::Log::Warning(fmt::format("@UIPackage {}: unknown gear kind \"{}\"", where, kindName));
            continue;
        }
        Controller* ctrl = context.owner ? context.owner->GetController(ctrlName) : nullptr;
        if (!ctrl) {
            eng::Log::Warning(fmt::format("@UIPackage {}: gear \"{}\" names unknown controller \"{}\"", where,
                                          kindName, ctrlName));
            continue;
        }
        Gear& gear = AddGear(*kind, ctrl);
        // A display gear has just a list of pages, so it skips the per-page values below.
        if (*kind == GearKind::Display) {
            for (auto& p : fields::List(g, "pages", where))
                if (p.is_string()) gear.AddDisplayPage(p.get<std::string>());
            continue;
        }
        const auto& values = fields::Object(g, "values", where);
        for (auto& [page, v] : values.items()) {
            // An unknown page is only reported; its value is still stored.
            if (ctrl->GetPageIndex(page) < 0)
                eng::Log::Warning(fmt::format("@UIPackage {}: gear \"{}\" names unknown page \"{}\" of \"{}\"",
                                              where, kindName, page, ctrlName));
            GearValue value;
            bool ok = true;
            if (*kind == GearKind::Position || *kind == GearKind::Size) ok = fields::ToPair(v, value.vec);
            else if (*kind == GearKind::Look) {
                // What a page leaves out stays as the child was built.
                value.look.alpha = fields::Float(v, "alpha", _alpha, where);
                value.look.rotation = fields::Float(v, "rotation", _rotation, where);
                value.look.grayed = fields::Bool(v, "grayed", _grayed, where);
                ok = v.is_object();
            } else {
                ok = v.is_string();
                if (ok) value.text = v.get<std::string>();
                // A page's text is translated like the child's own: key "<child>@<page>".
                if (ok && *kind == GearKind::Text && context.package)
                    if (auto t = StringsSource::Get(context.package->Name(), context.itemName, _name + "@" + page))
                        value.text = *t;
            }
            if (!ok) {
                eng::Log::Warning(fmt::format("@UIPackage {}: bad value of gear \"{}\" on page \"{}\"", where,
                                              kindName, page));
                // Skips just this page; the gear keeps its other values.
                continue;
            }
            gear.SetValue(page, std::move(value));
        }
    }
}

} // namespace uikit
