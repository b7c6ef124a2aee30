#pragma once
// A sprite of a package atlas, or an external texture, with an optional fill (progress bars).
#include <string>

#include "uikit/DrawList.h"
#include "uikit/GObject.h"

namespace uikit {

class UIPackage;

class GImage : public GObject {
public:
    GImage();

    // A sprite of `package` by name; an unknown one is logged and the image draws nothing.
    void SetSprite(const UIPackage& package, std::string_view sprite);
    // A texture by resource path ("Textures/icon").
    void SetTexture(std::string_view path);
    // A sprite URL ("ui://Lobby/coin") or a texture path, as a button's icon sets it.
    std::string Icon() const override { return _source; }
    void SetIcon(std::string_view icon) override;
    const std::string& Source() const { return _source; }
    bool HasSource() const { return _material != 0; }

    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }

    void Draw(DrawContext& context) const override;
    void Setup(const nlohmann::json& desc, BuildContext& context) override;

private:
    std::string _source;
    uint32_t _material = 0;
    Rect _uv;
    float _fillAmount = 1;
    FillMethod _fillMethod = FillMethod::None;
};

} // namespace uikit
