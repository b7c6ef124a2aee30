#pragma once
// Shows what a URL names: a package sprite ("ui://Lobby/coin"), a package component
// ("ui://Lobby/CoinIcon"), or an external texture by resource path ("Textures/banner").
#include <memory>
#include <string>

#include "uikit/GObject.h"

namespace uikit {

class GComponent;

class GLoader : public GObject {
public:
    GLoader();
    ~GLoader() override;

    const std::string& Url() const { return _url; }
    void SetUrl(std::string_view url);
    std::string Icon() const override { return _url; }
    void SetIcon(std::string_view url) override { SetUrl(url); }
    // The component shown, when the URL names one.
    GObject* Content() const { return _content.get(); }
    bool HasTexture() const { return _material != 0; }

    void Draw(DrawContext& context) const override;
    void Setup(const nlohmann::json& desc, BuildContext& context) override;

private:
    std::string _url;
    uint32_t _material = 0;
    Rect _uv;
    std::unique_ptr<GObject> _content;
};

} // namespace uikit
