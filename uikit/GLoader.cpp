/*
 * Resolves a URL to either a material with a rectangle or a whole built object, and draws
 * whichever it holds. SetUrl clears the previous result first, so a failed lookup shows nothing.
 */
#include "uikit/GLoader.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "uikit/BuildContext.h"
#include "uikit/DrawList.h"
#include "uikit/GComponent.h"
#include "uikit/JsonFields.h"
#include "uikit/UIPackage.h"

namespace uikit {

GLoader::GLoader() { SetTouchable(false); }
GLoader::~GLoader() = default;

void GLoader::SetUrl(std::string_view url) {
    _url = std::string(url);
    _material = 0;
    _uv = {};
    _content.reset();
    if (url.empty()) return;
    if (!url.starts_with("ui://")) {
        _material = DrawList::Material("tex:" + _url);
        return;
    }
    // Sprites are tried before other package items, so a sprite wins where a URL fits both.
    if (const SpriteInfo* sprite = UIPackage::GetSpriteByURL(url)) {
        _material = sprite->material;
        _uv = sprite->rect;
        return;
    }
    if (UIPackage::GetItemByURL(url)) {
        _content = UIPackage::CreateObjectFromURL(url);
        return;
    }
    eng::Log::Warning(fmt::format("@GLoader \"{}\": nothing at \"{}\"", Name(), url));
}

void GLoader::Draw(DrawContext& context) const {
    if (_content) {
        if (!_content->Shown()) return;
        // The content is not added as a child, so its visibility, transform and alpha are applied
        // here, on a copy that leaves the caller's context unchanged.
        DrawContext cc = context;
        cc.world = context.world * _content->LocalTransform();
        cc.alpha *= _content->Alpha();
        _content->Draw(cc);
        return;
    }
    if (!_material) return;
    DrawItem& item = context.Add(DrawKind::Sprite, _material, Size(), GetColor());
    item.uv = _uv;
}

void GLoader::Setup(const nlohmann::json& d, BuildContext& context) {
    GObject::Setup(d, context);
    SetUrl(fields::String(d, "url", _url, Where(context, Name())));
}

} // namespace uikit
