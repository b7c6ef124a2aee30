#include "uikit/render/UiStage.h"

#include "uikit/GRoot.h"
#include "uikit/ShapedTextMeasurer.h"
#include "uikit/Ticker.h"
#include "uikit/UIConfig.h"
#include "uikit/render/GlUiRenderer.h"

namespace uikit {

UiStage::UiStage(GRoot& root) : _root(root), _text(std::make_shared<ShapedTextMeasurer>()) {
    UIConfig::SetTextMeasurer(_text);
    _renderer = std::make_unique<GlUiRenderer>(_text);
}

UiStage::~UiStage() = default;

void UiStage::Update(float dt, const eng::Input& input, int w, int h) {
    if (_root.ScreenSize().x != static_cast<float>(w) || _root.ScreenSize().y != static_cast<float>(h))
        _root.SetScreen(w, h);
    _input.Pump(_root, input);
    Ticker::Advance(dt);
    _root.Update();
}

void UiStage::Render(int w, int h) {
    _list.Clear();
    _root.Draw(_list);
    _renderer->Render(_list, w, h);
}

int UiStage::DrawCalls() const { return _renderer->DrawCalls(); }

} // namespace uikit
