/*
 * Holds the stage together: it scales the design space to the screen, stacks windows, routes
 * touches and keys, and draws the result. Input arrives in pixels, is converted to root units,
 * finds its object through ObjectAt and then climbs the parents in Bubble. Windows live in a list
 * of their own, apart from the root's children, and are not owned here. ObjectAt and Draw walk the
 * same layers in opposite directions, so a change to the stacking in one needs the same change in
 * the other.
 */
#include "uikit/GRoot.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/ProcessReset.h"
#include "uikit/DrawList.h"
#include "uikit/GButton.h"
#include "uikit/GGraph.h"
#include "uikit/GTextInput.h"
#include "uikit/Transition.h"
#include "uikit/GWindow.h"
#include "uikit/UIConfig.h"
#include "uikit/UIPackage.h"

namespace uikit {

namespace {
enum Kind { kBegin, kMove, kEnd, kClick };

// Never destroyed at exit: what is on the stage may unsubscribe from services that are
// gone by then. ResetInst frees it on purpose.
std::unique_ptr<GRoot>& InstSlot() {
    static auto* root = new std::unique_ptr<GRoot>();
    return *root;
}

// Key codes the root understands without knowing the engine's table.
constexpr int kBackspace = 8, kReturn = 13;
} // namespace

GRoot& GRoot::Inst() {
    auto& slot = InstSlot();
    if (!slot) {
        // Runs each time a root is made, as a reset leaves the slot empty.
        eng::ProcessReset::Register(&GRoot::ResetInstance);
        slot = std::make_unique<GRoot>();
    }
    return *slot;
}

void GRoot::ResetInstance() { InstSlot().reset(); }

GRoot::GRoot() {
    SetName("GRoot");
    SetSize(kDesignWidth, kDesignHeight);
    SetOpaque(false);
}

GRoot::~GRoot() {
    // Windows may outlive the root (at exit, in any order): they only forget it, no hide
    // handlers run.
    for (GWindow* w : _windows) w->DetachFromStage();
    _windows.clear();
}

void GRoot::SetScreen(int width, int height, float l, float t, float r, float b) {
    // At least one pixel each way, so the scale below is above zero and can be divided by.
    width = std::max(width, 1);
    height = std::max(height, 1);
    _screen = {static_cast<float>(width), static_cast<float>(height)};
    // The smaller ratio wins, so the whole design area fits. A 1280 x 2840 screen gives min(2,
    // 2.5) = 2 and a root of 640 x 1420; a top inset of 100 pixels becomes 50 units and leaves a
    // safe height of 1370.
    _scale = std::min(_screen.x / kDesignWidth, _screen.y / kDesignHeight);
    Vec2 size{_screen.x / _scale, _screen.y / _scale};
    float il = std::max(0.0f, l) / _scale, it = std::max(0.0f, t) / _scale;
    float ir = std::max(0.0f, r) / _scale, ib = std::max(0.0f, b) / _scale;
    _safe = {il, it, std::max(0.0f, size.x - il - ir), std::max(0.0f, size.y - it - ib)};
    // The new size must be in place before the relations and the modal layer, which both read it.
    SetSize(size.x, size.y);
    for (int i = 0; i < NumChildren(); ++i) ApplyRootRelations(*GetChildAt(i));
    for (GWindow* w : _windows) ApplyRootRelations(*w);
    UpdateModalLayer();
}

// No offset is needed, since the root's origin sits at pixel 0, 0.
Vec2 GRoot::ScreenToRoot(Vec2 p) const { return {p.x / _scale, p.y / _scale}; }

// Applies the relation to an object before its children, down the whole subtree.
void GRoot::ApplyRootRelations(GObject& object) {
    object.ApplyRelations(RelationTarget::Root, Size());
    if (auto* c = dynamic_cast<GComponent*>(&object))
        for (int i = 0; i < c->NumChildren(); ++i) ApplyRootRelations(*c->GetChildAt(i));
}

void GRoot::OnAddedToStage(GObject& object) { ApplyRootRelations(object); }

void GRoot::ShowWindow(GWindow& window) {
    auto it = std::find(_windows.begin(), _windows.end(), &window);
    if (it != _windows.end()) {
        // A window already listed is only raised; AddedToStage does not run a second time.
        BringToFront(window);
        return;
    }
    _windows.push_back(&window);
    ApplyRootRelations(window);
    UpdateModalLayer();
    // Comes last, so the window's own code finds it listed, placed and with the modal layer up to
    // date.
    window.AddedToStage(*this);
}

void GRoot::HideWindowImmediately(GWindow& window) {
    auto it = std::find(_windows.begin(), _windows.end(), &window);
    if (it == _windows.end()) return;
    // Off the list before RemovedFromStage, so a nested call for the same window finds nothing and
    // returns.
    _windows.erase(it);
    UpdateModalLayer();
    window.RemovedFromStage();
}

void GRoot::BringToFront(GWindow& window) {
    auto it = std::find(_windows.begin(), _windows.end(), &window);
    if (it == _windows.end() || it + 1 == _windows.end()) return;
    _windows.erase(it);
    _windows.push_back(&window);
    UpdateModalLayer();
}

GWindow* GRoot::TopWindow() const {
    // The last window in the list may be hidden, so the search goes on down to one that is shown.
    for (auto it = _windows.rbegin(); it != _windows.rend(); ++it)
        if ((*it)->Shown()) return *it;
    return nullptr;
}

bool GRoot::HasModalWindow() const {
    return std::any_of(_windows.begin(), _windows.end(), [](GWindow* w) { return w->Modal() && w->Shown(); });
}

// The layer exists only while a shown modal window was found at the last call, so it has to be
// called after changes to the list or the root's size.
void GRoot::UpdateModalLayer() {
    if (!HasModalWindow()) {
        _modalLayer.reset();
        return;
    }
    if (!_modalLayer) {
        _modalLayer = std::make_unique<GGraph>();
        _modalLayer->SetName("ModalLayer");
    }
    _modalLayer->DrawRect(Width(), Height(), 0, Color::Black(), UIConfig::ModalLayerColor());
}

std::unique_ptr<GObject> GRoot::CreateModalWaitPane(float width, float height) {
    std::unique_ptr<GObject> pane;
    if (!UIConfig::ModalWaitingUrl().empty()) pane = UIPackage::CreateObjectFromURL(UIConfig::ModalWaitingUrl());
    if (!pane) {
        auto g = std::make_unique<GGraph>();
        g->DrawRect(width, height, 0, Color::Black(), Color{0, 0, 0, 0});
        pane = std::move(g);
    }
    // Name and size are set for both kinds of pane, so a configured one is resized to fill too.
    pane->SetName("ModalWaiting");
    pane->SetSize(width, height);
    return pane;
}

void GRoot::ShowModalWait() {
    // A second call keeps the pane that is already up; calls are not counted, so one close ends
    // the wait.
    if (_modalWait) return;
    std::unique_ptr<GObject> pane = CreateModalWaitPane(Width(), Height());
    _modalWaitOwned = std::move(pane);
    _modalWait = _modalWaitOwned.get();
    if (auto* c = dynamic_cast<GComponent*>(_modalWait))
        if (auto* t = c->GetTransition("tShow")) t->Play({}, -1);
}

void GRoot::CloseModalWait() {
    _modalWait = nullptr;
    _modalWaitOwned.reset();
}

GTextInput* GRoot::Focus() const { return dynamic_cast<GTextInput*>(_focus.Get()); }

void GRoot::SetFocus(GTextInput* input) {
    GTextInput* old = Focus();
    if (old == input) return;
    // The new focus is stored before either input is told, so code run by SetFocused already sees
    // it through Focus.
    _focus = input ? input->Ref() : GObjectRef();
    if (old) old->SetFocused(false);
    if (input) input->SetFocused(true);
}

GObject* GRoot::ObjectAt(Vec2 p) {
    auto hitIn = [&](GObject& o) -> GObject* {
        if (!o.Shown()) return nullptr;
        // HitTest takes a point in the object's own space, hence the inverse of its transform.
        return o.HitTest(o.LocalTransform().Inverse().Apply(p));
    };
    if (_modalWait) {
        GObject* hit = hitIn(*_modalWait);
        // A miss still returns the pane, so nothing beneath it can be reached.
        return hit ? hit : _modalWait;
    }
    for (int i = NumChildren() - 1; i >= 0; --i)
        if (GObject* c = GetChildAt(i); OverWindows(*c))
            if (GObject* hit = hitIn(*c)) return hit;
    for (auto it = _windows.rbegin(); it != _windows.rend(); ++it) {
        GWindow* w = *it;
        if (!w->Shown()) continue;
        if (GObject* hit = hitIn(*w)) return hit;
        // A touch beside a modal window ends here, on the layer, and never gets to lower windows
        // or the root's ordinary children.
        if (w->Modal()) return _modalLayer ? static_cast<GObject*>(_modalLayer.get()) : w;
    }
    return GComponent::HitTest(p);
}

void GRoot::Bubble(GObject* from, EventContext& context, int kind) {
    context.initiator = from;
    // The stop flag is checked between objects: if an object's own handler sets it, that object's
    // listeners still run, but its parents are not reached.
    for (GObject* o = from; o && !context.stopped; o = o->Parent()) {
        context.sender = o;
        switch (kind) {
        case kBegin: o->HandleTouchBegin(context), o->onTouchBegin.Call(context); break;
        case kMove: o->HandleTouchMove(context), o->onTouchMove.Call(context); break;
        case kEnd: o->HandleTouchEnd(context), o->onTouchEnd.Call(context); break;
        case kClick: o->HandleClick(context), o->onClick.Call(context); break;
        }
        if (o == this) break;
    }
}

void GRoot::TouchBegin(Vec2 pixels, int touchId) {
    Vec2 p = ScreenToRoot(pixels);
    GObject* hit = ObjectAt(p);
    TouchState& t = _touches[touchId];
    // Recorded even when nothing was hit, so later moves and the release of this touch are matched
    // to its start.
    t = TouchState{hit ? hit->Ref() : GObjectRef(), p, p, false};
    // A tap anywhere else takes the focus from an input.
    if (GTextInput* f = Focus(); f && hit != f) SetFocus(nullptr);
    if (!hit) return;
    // Climbs to the outermost parent, which is the window itself if the touch fell inside one.
    GObject* top = hit;
    while (top->Parent()) top = top->Parent();
    if (auto* w = dynamic_cast<GWindow*>(top); w && w->BringToFrontOnClick()) BringToFront(*w);
    EventContext context;
    context.position = p;
    context.touchId = touchId;
    Bubble(hit, context, kBegin);
}

void GRoot::TouchMove(Vec2 pixels, int touchId) {
    Vec2 p = ScreenToRoot(pixels);
    auto it = _touches.find(touchId);
    // A move without a press only changes the hover.
    if (it == _touches.end()) return SetHover(ObjectAt(p), p);
    TouchState& t = it->second;
    EventContext context;
    context.position = p;
    context.delta = p - t.last;
    context.touchId = touchId;
    t.last = p;
    // Measured from the press in root units, and never reset during the touch. From (100, 100) to
    // (112, 116) is exactly 20 and still a tap; (113, 116) is about 20.6 and a drag, even if the
    // finger returns.
    if (std::hypot(p.x - t.start.x, p.y - t.start.y) > kClickDrag) t.dragged = true;
    if (GObject* target = t.target.Get()) Bubble(target, context, kMove);
    // A finger held down rolls over what it passes, as a mouse does (a row of stars lights up).
    SetHover(ObjectAt(p), p);
}

void GRoot::TouchEnd(Vec2 pixels, int touchId) {
    Vec2 p = ScreenToRoot(pixels);
    auto it = _touches.find(touchId);
    if (it == _touches.end()) return;
    // Copied and erased before handlers run, so they see the touch as finished and may start
    // another with the same id.
    TouchState t = it->second;
    _touches.erase(it);
    GObject* target = t.target.Get();
    if (!target) return;
    EventContext context;
    context.position = p;
    context.touchId = touchId;
    Bubble(target, context, kEnd);
    // The target is looked up again because an end handler may have removed it.
    if (t.dragged || !(target = t.target.Get())) return;
    // A click needs the finger to lift over the object it pressed.
    GObject* under = ObjectAt(p);
    bool inside = false;
    // Lifting over a child of the target counts as lifting over the target.
    for (GObject* o = under; o; o = o->Parent())
        if (o == target) inside = true;
    if (!inside) return;
    EventContext click;
    click.position = p;
    click.touchId = touchId;
    Bubble(target, click, kClick);
}

void GRoot::MouseMove(Vec2 pixels) {
    // With touches held, the mouse drives the one with the lowest id, the first in the map.
    if (!_touches.empty()) return TouchMove(pixels, _touches.begin()->first);
    Vec2 p = ScreenToRoot(pixels);
    SetHover(ObjectAt(p), p);
}

void GRoot::SetHover(GObject* object, Vec2 p) {
    GObject* old = _hover.Get();
    if (old == object) return;
    // Stored before the callbacks, so a nested call with the same object returns at once. The old
    // object's roll-out comes before the new one's roll-over.
    _hover = object ? object->Ref() : GObjectRef();
    EventContext context;
    context.position = p;
    if (old) {
        context.sender = context.initiator = old;
        old->HandleRollOut(context);
        old->onRollOut.Call(context);
    }
    if (object) {
        context.sender = context.initiator = object;
        object->HandleRollOver(context);
        object->onRollOver.Call(context);
    }
}

void GRoot::TypeText(std::string_view utf8) {
    // Text typed without a focused input is dropped.
    if (GTextInput* f = Focus()) f->InsertText(utf8);
}

bool GRoot::KeyDown(int key) {
    if (GTextInput* f = Focus()) {
        // The focused input takes these two keys whatever comes of them, so they don't reach the
        // window or the shortcuts.
        if (key == kBackspace) return f->DeleteBackward(), true;
        if (key == kReturn) return f->Submit(), true;
    }
    if (GWindow* top = TopWindow(); top && top->HandleKey(key)) return true;
    if (auto it = _keys.find(key); it != _keys.end()) {
        // Runs a copy, since the action may bind the same key again and replace the stored
        // function during the call.
        auto action = it->second;
        action();
        return true;
    }
    return false;
}

std::vector<GObject*> GRoot::PadTargets() const {
    std::vector<GObject*> found;
    GWindow* top = TopWindow();
    if (!top || !top->Shown()) return found;
    std::function<void(GObject*)> walk = [&](GObject* o) {
        // A hidden or untouchable object takes its whole subtree out of the search.
        if (!o->Shown() || !o->Touchable()) return;
        if (dynamic_cast<GButton*>(o)) {
            found.push_back(o);
            return; // a button's children never take touches
        }
        if (auto* c = dynamic_cast<GComponent*>(o))
            for (int i = 0; i < c->NumChildren(); ++i) walk(c->GetChildAt(i));
    };
    walk(top);
    return found;
}

GObject* GRoot::PadFocus() const {
    GObject* focus = _padFocus.Get();
    if (!focus) return nullptr;
    const auto targets = PadTargets();
    // A focus that is no longer among the targets counts as none, but _padFocus is kept, so it
    // holds again if its button comes back.
    return std::find(targets.begin(), targets.end(), focus) != targets.end() ? focus : nullptr;
}

void GRoot::MovePadFocus(int dx, int dy) {
    const auto targets = PadTargets();
    if (targets.empty()) return;
    auto centre = [](const GObject* o) { return o->LocalToRoot({o->Width() / 2, o->Height() / 2}); };
    GObject* from = PadFocus();
    if (!from) {
        // The first press shows the focus on the button nearest the top left.
        _padFocus = (*std::min_element(targets.begin(), targets.end(), [&](GObject* a, GObject* b) {
            const Vec2 pa = centre(a), pb = centre(b);
            // Height counts double: centres (100, 200) and (300, 120) score 250 and 270, so the
            // first is chosen.
            return pa.y + pa.x * 0.5f < pb.y + pb.x * 0.5f;
        }))->Ref();
        return;
    }
    const Vec2 start = centre(from);
    GObject* best = nullptr;
    float bestScore = 0;
    for (GObject* t : targets) {
        if (t == from) continue;
        const Vec2 p = centre(t);
        // For a press to the right, along is the distance to the right and across the vertical
        // offset. A button 100 right and 40 down scores 180 and loses to one 150 straight right,
        // which scores 150.
        const float along = (p.x - start.x) * dx + (p.y - start.y) * dy;
        // Leaves out buttons behind or level with the current one; if none remains, the focus
        // stays put.
        if (along <= 1.0f) continue;
        const float across = std::abs((p.x - start.x) * dy) + std::abs((p.y - start.y) * dx);
        const float score = along + 2.0f * across;
        if (!best || score < bestScore) best = t, bestScore = score;
    }
    if (best) _padFocus = best->Ref();
}

bool GRoot::PressPadFocus() {
    GObject* focus = PadFocus();
    if (!focus) return false;
    // Through the touch path, so the button does what a tap on it does.
    const Vec2 at = RootToScreen(focus->LocalToRoot({focus->Width() / 2, focus->Height() / 2}));
    // Differs from the default touch id 0, so the press does not overwrite a touch held under that
    // id.
    constexpr int kPadTouchId = 7;
    TouchBegin(at, kPadTouchId);
    TouchEnd(at, kPadTouchId);
    return true;
}

void GRoot::Update() {
    // Iterates over a copy because an update may open or close windows. The search skips those
    // closed meanwhile, and new ones wait for the next call.
    auto windows = _windows;
    for (GWindow* w : windows)
        if (std::find(_windows.begin(), _windows.end(), w) != _windows.end()) w->Update();
}

void GRoot::Draw(DrawList& list) const {
    DrawContext context{list, Affine{_scale, 0, 0, _scale, 0, 0}};
    const GWindow* topModal = nullptr;
    for (GWindow* w : _windows)
        if (w->Modal() && w->Shown()) topModal = w;
    auto drawOne = [&](const GObject& o) {
        if (!o.Shown() || o.Alpha() <= 0) return;
        DrawContext cc = context;
        cc.world = context.world * o.LocalTransform();
        cc.alpha = o.Alpha();
        cc.grayed = o.Grayed();
        o.Draw(cc);
    };
    auto drawChildren = [&](bool overWindows) {
        for (int i = 0; i < NumChildren(); ++i)
            if (const GObject* c = GetChildAt(i); OverWindows(*c) == overWindows) drawOne(*c);
    };
    drawChildren(false);
    for (GWindow* w : _windows) {
        if (w == topModal && _modalLayer) drawOne(*_modalLayer);
        drawOne(*w);
    }
    drawChildren(true);
    if (_modalWait) drawOne(*_modalWait);
    if (const GObject* focus = _padFocusShown ? PadFocus() : nullptr) {
        constexpr float kRing = 6;
        DrawContext cc = context;
        cc.world = context.world * focus->WorldTransform();
        // Moves the ring out by its line width on each side: a 100 x 40 button gets one of 112 x
        // 52. The fill has zero alpha, so only the line shows.
        cc.world = cc.world * Affine{1, 0, 0, 1, -kRing, -kRing};
        DrawItem& ring = cc.Add(DrawKind::Graph, DrawList::ShapeMaterial(),
                                {focus->Width() + 2 * kRing, focus->Height() + 2 * kRing}, Color{1, 1, 1, 0});
        ring.shape = GraphShape::Rect;
        ring.cornerRadius = 18;
        ring.lineSize = kRing;
        ring.lineColor = Color{1.0f, 0.85f, 0.1f, 1.0f};
    }
}

} // namespace uikit
