#pragma once
// Text metrics from the real shaper (HarfBuzz, FriBidi, the Noto fonts) through one
// layout cache that the renderer shares, so a label is shaped once, not every frame.
#include <memory>
#include <string>

#include "uikit/TextMeasurer.h"

namespace eng {
class FontLibrary;
class TextLayout;
class TextLayoutCache;
class TextShaper;
struct TextStyle;
}

namespace uikit {

class ShapedTextMeasurer : public TextMeasurer {
public:
    ShapedTextMeasurer();
    ~ShapedTextMeasurer() override;

    // The language picks the fonts per script ("ar", "th", "ja", ...); empty: the toolkit's
    // text language (UIConfig::TextLanguage).
    void SetLanguage(std::string language) { _language = std::move(language); }
    const std::string& Language() const;

    Vec2 Measure(std::string_view text, const TextStyleKey& style) const override;
    float LineHeight(const TextStyleKey& style) const override;
    std::vector<std::string> BreakLines(std::string_view text, const TextStyleKey& style, float maxWidth) const override;

    // One line as the renderer draws it.
    std::shared_ptr<const eng::TextLayout> Layout(std::string_view text, const TextStyleKey& style) const;
    eng::TextStyle StyleOf(const TextStyleKey& style, float wrapWidth = 0) const;
    eng::TextLayoutCache& Cache() const { return *_cache; }

private:
    std::unique_ptr<eng::FontLibrary> _fonts;
    std::unique_ptr<eng::TextShaper> _shaper;
    std::unique_ptr<eng::TextLayoutCache> _cache;
    std::string _language;
};

} // namespace uikit
