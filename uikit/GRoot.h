#pragma once
// The stage: design size 640 x 1136 scaled uniformly into the screen (the longer side of
// the screen gets extra room), the safe area in design units, a window layer with the
// shared modal layer and the modal waiting pane, input routing and key shortcuts.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "uikit/GComponent.h"

namespace uikit {

class DrawList;
class GGraph;
class GTextInput;
class GWindow;

class GRoot : public GComponent {
public:
    static constexpr float kDesignWidth = 640, kDesignHeight = 1136;
    // A finger that moves further than this between press and release is dragging, not tapping.
    static constexpr float kClickDrag = 20;

    static Vec2 DesignSize() { return {kDesignWidth, kDesignHeight}; }
    // The game's root, made on first use; ResetInstance gives a fresh one.
    static GRoot& Inst();
    static void ResetInstance();

    GRoot();
    ~GRoot() override;

    // Screen pixels and the insets a notch leaves (pixels from each edge).
    void SetScreen(int width, int height, float insetLeft = 0, float insetTop = 0, float insetRight = 0,
                   float insetBottom = 0);
    float ContentScale() const { return _scale; }
    Vec2 ScreenSize() const { return _screen; }
    // Design units, inside the root.
    Rect SafeArea() const { return _safe; }
    Vec2 ScreenToRoot(Vec2 pixels) const;
    Vec2 RootToScreen(Vec2 rootPoint) const { return {rootPoint.x * _scale, rootPoint.y * _scale}; }

    // Window layer, bottom to top.
    void ShowWindow(GWindow& window);
    void HideWindowImmediately(GWindow& window);
    void BringToFront(GWindow& window);
    const std::vector<GWindow*>& Windows() const { return _windows; }
    GWindow* TopWindow() const;
    bool HasModalWindow() const;

    // A pane over everything that takes every touch; built from UIConfig::ModalWaitingUrl().
    void ShowModalWait();
    // The configured waiting pane, or a clear pane that still swallows touches; sized to fill.
    static std::unique_ptr<GObject> CreateModalWaitPane(float width, float height);
    void CloseModalWait();
    bool ModalWaiting() const { return _modalWait != nullptr; }

    GTextInput* Focus() const;
    void SetFocus(GTextInput* input);

    // Input in screen pixels.
    void TouchBegin(Vec2 pixels, int touchId = 0);
    void TouchMove(Vec2 pixels, int touchId = 0);
    void TouchEnd(Vec2 pixels, int touchId = 0);
    void MouseMove(Vec2 pixels);
    // Typed text goes to the focused input; keys to it, then the top window, then the root.
    void TypeText(std::string_view utf8);
    // False when nothing took the key.
    bool KeyDown(int key);

    // A game pad's focus: the d-pad moves it to the nearest shown, touchable button of the
    // top window in its direction; A presses it exactly as a tap does. Drawn as a ring while
    // shown (the pad is what the player uses).
    void MovePadFocus(int dx, int dy);
    bool PressPadFocus();
    GObject* PadFocus() const;
    void SetPadFocusShown(bool shown) { _padFocusShown = shown; }
    void BindKey(int key, std::function<void()> action) { _keys[key] = std::move(action); }

    // The deepest object under a root point, by depth: modal wait, the root's children over
    // the windows, windows top down (a modal window hides everything under it), then the
    // root's other children.
    GObject* ObjectAt(Vec2 rootPoint);

    // Windows' OnUpdate (tweens and transitions tick through Ticker).
    void Update();
    // Everything on the stage in screen pixels.
    void Draw(DrawList& list) const;
    using GComponent::Draw;

    // From GComponent when something joins the tree: its relations to the root apply.
    void OnAddedToStage(GObject& object);

    // The root's own children of a positive sorting order (toasts) lie over the windows.
    static bool OverWindows(const GObject& child) { return child.SortingOrder() > 0; }

private:
    void ApplyRootRelations(GObject& object);
    void Bubble(GObject* from, EventContext& context, int kind);
    void SetHover(GObject* object, Vec2 point);
    void UpdateModalLayer();

    struct TouchState {
        GObjectRef target;
        Vec2 start, last;
        bool dragged = false;
    };

    Vec2 _screen{kDesignWidth, kDesignHeight};
    float _scale = 1;
    Rect _safe{0, 0, kDesignWidth, kDesignHeight};
    std::vector<GWindow*> _windows;
    std::unique_ptr<GGraph> _modalLayer;
    std::unique_ptr<GObject> _modalWaitOwned;
    GObject* _modalWait = nullptr;
    GObjectRef _focus, _hover;
    std::map<int, TouchState> _touches;
    std::map<int, std::function<void()>> _keys;
    std::vector<GObject*> PadTargets() const;
    GObjectRef _padFocus;
    bool _padFocusShown = false;
};

} // namespace uikit
