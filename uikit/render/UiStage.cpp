/*
 * Runs the UI's frame in two halves: an update that feeds screen size, input and time to the root,
 * and a build that turns the root's drawing into a canvas for a 2D pass. Texture ids are cached by
 * material for the pass last built with.
 */
#include "uikit/render/UiStage.h"

#include "engine/loop/FrameLoop.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Pass2D.h"
#include "uikit/GRoot.h"
#include "uikit/ShapedTextMeasurer.h"
#include "uikit/Ticker.h"
#include "uikit/UIConfig.h"

namespace uikit {

UiStage::UiStage()
    : _text(std::make_shared<ShapedTextMeasurer>()),
      _builder(_text, [this](uint32_t material) { return TextureOf(material); }) {
    UIConfig::SetTextMeasurer(_text);
}

UiStage::~UiStage() = default;

void UiStage::Install(eng::FrameLoop& loop) {
    // Replacing the pointer expires the weak one in an earlier hook, so installing twice doesn't
    // update twice a frame.
    _installed = std::make_shared<UiStage*>(this);
    loop.AddFrameHook([stage = std::weak_ptr<UiStage*>(_installed)](float, float unscaled) {
        if (auto self = stage.lock())
            (*self)->Update(unscaled, eng::Input::Main(), eng::Screen::Width(), eng::Screen::Height());
    });
}

void UiStage::Update(float dt, const eng::Input& input, int w, int h) {
    GRoot& root = GRoot::Inst();
    if (root.ScreenSize().x != static_cast<float>(w) || root.ScreenSize().y != static_cast<float>(h))
        root.SetScreen(w, h);
    _input.Pump(root, input);
    Ticker::Advance(dt);
    root.Update();
}

eng::Canvas2D& UiStage::Build2D(eng::Pass2D& pass, glm::ivec2 /*screen*/) {
    // Cached ids belong to the pass that gave them, so another pass starts afresh.
    if (_pass != &pass) _textures.clear();
    _pass = &pass;
    _list.Clear();
    GRoot::Inst().Draw(_list);
    _builder.Build(_list);
    return _builder.Canvas();
}

// Works only inside Build2D, which sets _pass first. Materials without the "tex:" prefix cache as
// 0.
UiTexture UiStage::TextureOf(uint32_t material) {
    if (material >= _textures.size()) _textures.resize(material + 1, -1);
    int64_t& id = _textures[material];
    if (id < 0) {
        const std::string& name = DrawList::MaterialName(material);
        id = name.starts_with("tex:") ? _pass->Texture(name.substr(4)) : 0;
    }
    const glm::ivec2 size = _pass->TextureSize(static_cast<uint32_t>(id));
    return {static_cast<uint32_t>(id), {static_cast<float>(size.x), static_cast<float>(size.y)}};
}

} // namespace uikit
