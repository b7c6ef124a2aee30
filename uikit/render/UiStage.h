#pragma once
// The game's UI in one place: the shaped text measurer (installed as the toolkit's), the
// engine's input fed to GRoot::Inst(), the ticker and window updates on unscaled time, and
// the root's drawing as the 2D layer a renderer draws over the scene. It needs no GL: a
// headless game runs the same tick and input, and a null 2D pass builds its frames.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Layer2D.h"
#include "uikit/DrawList.h"
#include "uikit/StageInput.h"
#include "uikit/render/UiMeshBuilder.h"

namespace eng {
class FrameLoop;
class Input;
}

namespace uikit {

class ShapedTextMeasurer;

class UiStage final : public eng::Layer2D {
public:
    UiStage();
    ~UiStage() override;
    UiStage(const UiStage&) = delete;
    UiStage& operator=(const UiStage&) = delete;

    ShapedTextMeasurer& Text() { return *_text; }
    // Update in the loop's frame hooks, with the engine's input and screen; the hook does
    // nothing once the stage is gone or installed again.
    void Install(eng::FrameLoop& loop);
    // Keeps the root fitted to the screen, routes input, advances tweens and transitions.
    void Update(float unscaledDeltaTime, const eng::Input& input, int screenWidth, int screenHeight);
    // The root as vertices and batches in screen pixels, with the pass's textures.
    eng::Canvas2D& Build2D(eng::Pass2D& pass, glm::ivec2 screen) override;

private:
    UiTexture TextureOf(uint32_t material);

    std::shared_ptr<ShapedTextMeasurer> _text;
    StageInput _input;
    DrawList _list;
    UiMeshBuilder _builder;
    eng::Pass2D* _pass = nullptr;
    std::vector<int64_t> _textures; // pass texture by material; -1 until asked
    // The hook holds it weakly: the loop may outlive the stage, or the stage the loop.
    std::shared_ptr<UiStage*> _installed;
};

} // namespace uikit
