#pragma once
// Everything a windowed frame needs for the UI, in one place: the shaped text measurer
// (installed as the toolkit's), the engine input fed to the root, the ticker and window
// updates on unscaled time, and the GL drawing over the scene. Make it once a GL context
// is current; call Update from a frame hook and Render after the scene.
#include <memory>

#include "uikit/DrawList.h"
#include "uikit/StageInput.h"

namespace eng {
class Input;
}

namespace uikit {

class GlUiRenderer;
class GRoot;
class ShapedTextMeasurer;

class UiStage {
public:
    explicit UiStage(GRoot& root);
    ~UiStage();

    ShapedTextMeasurer& Text() { return *_text; }
    // Keeps the root fitted to the screen, routes input, advances tweens and transitions.
    void Update(float unscaledDeltaTime, const eng::Input& input, int screenWidth, int screenHeight);
    void Render(int screenWidth, int screenHeight);
    int DrawCalls() const;

private:
    GRoot& _root;
    std::shared_ptr<ShapedTextMeasurer> _text;
    std::unique_ptr<GlUiRenderer> _renderer;
    StageInput _input;
    DrawList _list;
};

} // namespace uikit
