/*
 * Draws one picture, taken from a package sprite or a texture path, stretched over the object's
 * size. The setters reduce each source to a material and a rectangle, and Draw copies these with
 * the fill values into a draw item. A material of 0 means there is nothing to draw.
 */
#include "uikit/GImage.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "uikit/BuildContext.h"
#include "uikit/JsonFields.h"
#include "uikit/UIPackage.h"

namespace uikit {

// HitTest returns null for an untouchable object, so presses pass by an image unless its
// description sets "touchable".
GImage::GImage() { SetTouchable(false); }

void GImage::SetSprite(const UIPackage& package, std::string_view sprite) {
    _source = std::string(sprite);
    const SpriteInfo* info = package.GetSprite(sprite);
    if (!info) {
        eng::Log::Warning(fmt::format("@GImage \"{}\": package \"{}\" has no sprite \"{}\"", Name(), package.Name(), sprite));
        _material = 0;
        return;
    }
    _material = info->material;
    _uv = info->rect;
}

void GImage::SetTexture(std::string_view path) {
    _source = std::string(path);
    _material = path.empty() ? 0 : DrawList::Material("tex:" + std::string(path));
    _uv = {};
}

// A URL that finds no sprite leaves the current picture and source in place, whereas SetSprite
// blanks the image.
void GImage::SetIcon(std::string_view icon) {
    if (!icon.starts_with("ui://")) return SetTexture(icon);
    const SpriteInfo* info = UIPackage::GetSpriteByURL(icon);
    if (!info) {
        eng::Log::Warning(fmt::format("@GImage \"{}\": no sprite at \"{}\"", Name(), icon));
        return;
    }
    _source = std::string(icon);
    _material = info->material;
    _uv = info->rect;
}

void GImage::Draw(DrawContext& context) const {
    // The amount matters only with a fill method: at 0 a horizontal fill draws nothing, but an
    // image without a method still draws whole.
    if (!_material || (_fillMethod != FillMethod::None && _fillAmount <= 0)) return;
    DrawItem& item = context.Add(DrawKind::Sprite, _material, Size(), GetColor());
    item.uv = _uv;
    item.fillAmount = _fillAmount;
    item.fillMethod = _fillMethod;
}

void GImage::Setup(const nlohmann::json& d, BuildContext& context) {
    GObject::Setup(d, context);
    const std::string where = Where(context, Name());
    std::string sprite = fields::String(d, "src", "", where);
    std::string texture = fields::String(d, "texture", "", where);
    // "src" wins over "texture", which is used when there is no sprite name or no package to look
    // in.
    if (!sprite.empty() && context.package) SetSprite(*context.package, sprite);
    else if (!texture.empty()) SetTexture(texture);
    std::string method = fields::String(d, "fillMethod", "none", where);
    _fillMethod = method == "horizontal" ? FillMethod::Horizontal
                  : method == "vertical" ? FillMethod::Vertical
                  : method == "radial"   ? FillMethod::Radial
                                         : FillMethod::None;
    SetFillAmount(fields::Float(d, "fillAmount", _fillAmount, where));
    // Without a "size" field the image takes its sprite's own size.
    if (const SpriteInfo* info = context.package ? context.package->GetSprite(sprite) : nullptr;
        info && !d.contains("size"))
        SetSize(info->rect.width, info->rect.height);
}

} // namespace uikit
