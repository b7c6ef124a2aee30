/*
 * Measures and breaks text by laying it out with the engine's shaper. Each query builds an engine
 * style from the key and the current UIConfig, then asks the layout cache for the result.
 */
#include "uikit/ShapedTextMeasurer.h"

#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextLayoutCache.h"
#include "engine/text/TextShaper.h"
#include "uikit/UIConfig.h"

namespace uikit {

// Each object is built on the one before it, so the members must stay declared in this order;
// destruction then runs in reverse.
ShapedTextMeasurer::ShapedTextMeasurer()
    : _fonts(std::make_unique<eng::FontLibrary>()),
      _shaper(std::make_unique<eng::TextShaper>(*_fonts)),
      _cache(std::make_unique<eng::TextLayoutCache>(*_shaper, 4096)) {}

// Defined here because the header only forward-declares the engine types, and unique_ptr needs
// them complete to delete them.
ShapedTextMeasurer::~ShapedTextMeasurer() = default;

const std::string& ShapedTextMeasurer::Language() const {
    return _language.empty() ? UIConfig::TextLanguage() : _language;
}

eng::TextStyle ShapedTextMeasurer::StyleOf(const TextStyleKey& key, float wrapWidth) const {
    eng::TextStyle s;
    s.language = Language();
    // A zero or negative size becomes one pixel.
    s.pixelSize = key.size > 0 ? key.size : 1;
    s.direction = UIConfig::GetTextDirection() == TextDirection::RightToLeft ? eng::TextDirection::RightToLeft
                                                                              : eng::TextDirection::Auto;
    s.wrapWidth = wrapWidth;
    return s;
}

std::shared_ptr<const eng::TextLayout> ShapedTextMeasurer::Layout(std::string_view text, const TextStyleKey& key) const {
    return _cache->Get(text, StyleOf(key));
}

Vec2 ShapedTextMeasurer::Measure(std::string_view text, const TextStyleKey& key) const {
    auto layout = Layout(text, key);
    return {layout->Width(), layout->LineHeight()};
}

// Uses a fixed sample, so the height depends on the style and not on the text being shown.
float ShapedTextMeasurer::LineHeight(const TextStyleKey& key) const { return Layout("Ag", key)->LineHeight(); }

std::vector<std::string> ShapedTextMeasurer::BreakLines(std::string_view text, const TextStyleKey& key,
                                                        float maxWidth) const {
    // The shaper knows where Thai, CJK and Arabic may break; keep its lines.
    auto layout = _cache->Get(text, StyleOf(key, maxWidth > 0 ? maxWidth : 0));
    std::vector<std::string> out;
    for (std::size_t i = 0; i < layout->Lines().size(); ++i) out.push_back(layout->LineText(i));
    // Callers get at least one line, even for empty text.
    if (out.empty()) out.emplace_back();
    return out;
}

} // namespace uikit
