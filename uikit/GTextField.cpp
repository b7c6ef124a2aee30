/*
 * Lays out plain text into lines, fits the box or the font size to it, and turns the lines into
 * draw items. The setters here end in Relayout, which calls the virtual BuildLines, stacks the
 * lines and then applies the auto-size mode. Draw uses the stored lines and adds only alignment
 * and contrast. The _inLayout flag keeps size changes made during layout or Setup from starting
 * another layout.
 */
#include "uikit/GTextField.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "uikit/BuildContext.h"
#include "uikit/DrawList.h"
#include "uikit/JsonFields.h"
#include "uikit/UIConfig.h"

namespace uikit {

GTextField::GTextField() : _font(UIConfig::DefaultFont()) {
    // The material is looked up by font name, so it has to be renewed wherever _font changes.
    _material = DrawList::Material("font:" + _font);
    SetTouchable(false);
}

void GTextField::SetText(std::string_view text) {
    _text = std::string(text);
    Relayout();
}

void GTextField::SetFont(std::string font) {
    _font = font.empty() ? UIConfig::DefaultFont() : std::move(font);
    _material = DrawList::Material("font:" + _font);
    Relayout();
}

void GTextField::SetFontSize(float size) {
    // Kept above zero because the shrink ratio in Relayout divides by it.
    _fontSize = size > 0 ? size : 1;
    Relayout();
}

void GTextField::SetAutoSize(AutoSize mode) {
    _autoSize = mode;
    Relayout();
}

void GTextField::SetSingleLine(bool value) {
    _singleLine = value;
    Relayout();
}

TextAlign GTextField::EffectiveAlign() const {
    // Sides swap only for a mirrored field in a right-to-left interface; centred text stays
    // centred.
    if (!_mirror || UIConfig::GetTextDirection() != TextDirection::RightToLeft || _align == TextAlign::Center)
        return _align;
    return _align == TextAlign::Left ? TextAlign::Right : TextAlign::Left;
}

void GTextField::OnSizeChanged() {
    if (!_inLayout) Relayout();
}

void GTextField::Relayout() {
    if (_inLayout) return;
    _inLayout = true;
    // Only None and Height wrap at the box width; the other modes pass 0, which means no limit.
    bool wrap = !_singleLine && _autoSize != AutoSize::Both && _autoSize != AutoSize::Shrink;
    _lines.clear();
    // Back to full size, so a ratio from an earlier layout does not carry over into this one.
    _shrink = 1;
    BuildLines(wrap ? Width() : 0);
    if (_autoSize == AutoSize::Shrink && Width() > 0) {
        float widest = 0;
        for (auto& line : _lines) widest = std::max(widest, line.width);
        // Shaped widths scale with the size, so one more layout at the ratio fits.
        if (widest > Width()) {
            _shrink = std::max(std::min(MinFontSize(), _fontSize) / _fontSize, Width() / widest);
            _lines.clear();
            BuildLines(0);
        }
    }
    float y = 0, w = 0;
    for (auto& line : _lines) {
        line.y = y;
        y += line.height + _lineGap;
        w = std::max(w, line.width);
    }
    // The gap belongs between lines only: three lines of 20 with a gap of 4 start at 0, 24 and 48
    // and are 68 high, not 72.
    if (!_lines.empty()) y -= _lineGap;
    _textSize = {w, y};
    // Done while _inLayout is still set, so OnSizeChanged ignores it. None and Shrink leave the
    // box as it is.
    if (_autoSize == AutoSize::Both) SetSize(w, y);
    else if (_autoSize == AutoSize::Height) SetSize(Width(), y);
    _inLayout = false;
}

void GTextField::BuildLines(float maxWidth) {
    const TextMeasurer& m = UIConfig::Measurer();
    TextStyleKey key = StyleKey();
    float lh = m.LineHeight(key);
    if (_singleLine) {
        std::string one = _text;
        // A single line keeps its words apart by turning line breaks into spaces.
        std::replace(one.begin(), one.end(), '\n', ' ');
        _lines.push_back({one, m.Measure(one, key).x, lh, 0, {}});
        return;
    }
    for (auto& text : m.BreakLines(_text, key, maxWidth)) {
        // Measured before the text is moved into the line below.
        float width = m.Measure(text, key).x;
        _lines.push_back({std::move(text), width, lh, 0, {}});
    }
}

float GTextField::AlignOffset(float lineWidth) const {
    switch (EffectiveAlign()) {
    case TextAlign::Left: return 0;
    // Negative for a line wider than the box, which then sticks out equally on both sides; a
    // right-aligned one sticks out on the left.
    case TextAlign::Center: return (Width() - lineWidth) * 0.5f;
    case TextAlign::Right: return Width() - lineWidth;
    }
    return 0;
}

// Weighted brightness for channels from 0 to 1: pure green gives 0.587 and is light, pure red
// gives 0.299 and is dark.
bool GTextField::IsLight(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b > 0.5f; }

Color GTextField::ContrastColor(const Color& c) {
    if (!UIConfig::HighContrast()) return c;
    // Goes to the nearer extreme, white or black, and keeps the alpha so fades still work.
    return IsLight(c) ? Color{1, 1, 1, c.a} : Color{0, 0, 0, c.a};
}

void GTextField::FillTextItem(DrawItem& item) const {
    item.fontSize = ShownFontSize();
    item.bold = _bold;
    item.italic = _italic;
    item.underline = _underline;
    item.outlineColor = _outlineColor;
    item.outlineSize = _outlineSize;
    if (UIConfig::HighContrast() && IsLight(GetColor())) {
        item.outlineColor = Color::Black();
        // Widens a thin outline but leaves a thicker one alone.
        item.outlineSize = std::max(_outlineSize, kHighContrastOutline);
    }
    item.shadowColor = _shadowColor;
    item.shadowOffset = _shadowOffset;
}

void GTextField::Draw(DrawContext& context) const {
    float oy = 0;
    // Top needs no offset; in a box of 100, text 68 high starts at 16 for middle and 32 for
    // bottom.
    if (_valign == VertAlign::Middle) oy = (Height() - _textSize.y) * 0.5f;
    if (_valign == VertAlign::Bottom) oy = Height() - _textSize.y;
    for (auto& line : _lines) {
        // An empty line needs no item; its height is already counted in the y of the lines after
        // it.
        if (line.text.empty()) continue;
        DrawContext lc = context;
        lc.world = context.world * Affine{1, 0, 0, 1, AlignOffset(line.width), oy + line.y};
        DrawItem& item = lc.Add(DrawKind::Text, _material, {line.width, line.height}, ContrastColor(GetColor()));
        FillTextItem(item);
        item.text = line.text;
    }
}

void GTextField::Setup(const nlohmann::json& d, BuildContext& context) {
    // No layout until every field is read: the size given must not be auto-sized away.
    _inLayout = true;
    GObject::Setup(d, context);
    const std::string where = Where(context, Name());
    _font = fields::String(d, "font", _font, where);
    _material = DrawList::Material("font:" + _font);
    _fontSize = fields::Float(d, "fontSize", _fontSize, where);
    std::string align = fields::String(d, "align", "left", where);
    // An unknown word falls back to left, as valign does to top and autoSize to both.
    _align = align == "center" ? TextAlign::Center : align == "right" ? TextAlign::Right : TextAlign::Left;
    std::string valign = fields::String(d, "valign", "top", where);
    _valign = valign == "middle" ? VertAlign::Middle : valign == "bottom" ? VertAlign::Bottom : VertAlign::Top;
    // The default depends on the data: a given size is kept, otherwise the box follows the text.
    std::string autoSize = fields::String(d, "autoSize", d.contains("size") ? "none" : "both", where);
    _autoSize = autoSize == "none"     ? AutoSize::None
                : autoSize == "height" ? AutoSize::Height
                : autoSize == "shrink" ? AutoSize::Shrink
                                       : AutoSize::Both;
    _minFontSize = fields::Float(d, "minFontSize", _minFontSize, where);
    _singleLine = fields::Bool(d, "singleLine", _singleLine, where);
    _mirror = fields::Bool(d, "mirror", _mirror, where);
    _bold = fields::Bool(d, "bold", _bold, where);
    _italic = fields::Bool(d, "italic", _italic, where);
    _underline = fields::Bool(d, "underline", _underline, where);
    _lineGap = fields::Float(d, "lineGap", _lineGap, where);
    if (auto it = d.find("outline"); it != d.end()) {
        _outlineColor = fields::Colour(*it, "color", _outlineColor, where);
        _outlineSize = fields::Float(*it, "size", 1, where);
    }
    if (auto it = d.find("shadow"); it != d.end()) {
        _shadowColor = fields::Colour(*it, "color", _shadowColor, where);
        _shadowOffset = fields::Pair(*it, "offset", {1, 1}, where);
    }
    _text = fields::String(d, "text", _text, where);
    // Has to be cleared first, or Relayout would return at once and leave the field without its
    // lines.
    _inLayout = false;
    Relayout();
}

} // namespace uikit
