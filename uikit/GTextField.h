#pragma once
// A text label: one font, size and colour (the object's colour), laid out into lines by the
// TextMeasurer. Alignment is mirrored when the text direction is right to left.
#include <string>
#include <vector>

#include "uikit/DrawList.h"
#include "uikit/GObject.h"
#include "uikit/TextMeasurer.h"
#include "uikit/UIConfig.h"

namespace uikit {

enum class TextAlign { Left, Center, Right };
enum class VertAlign { Top, Middle, Bottom };
// Both: the field takes the size of its text; Height: wraps at its width, grows in height;
// Shrink: one line that keeps its size and makes its font smaller, down to a floor, when the
// text is wider than the field.
enum class AutoSize { None, Both, Height, Shrink };

class GTextField : public GObject {
public:
    GTextField();

    std::string Text() const override { return _text; }
    void SetText(std::string_view text) override;

    const std::string& Font() const { return _font; }
    void SetFont(std::string font);
    float FontSize() const { return _fontSize; }
    // The size the text is drawn at: the font size (times the toolkit's text scale), or less
    // on a shrinking field.
    float ShownFontSize() const { return _fontSize * UIConfig::TextScale() * _shrink; }
    // Of the font size, the smallest a shrinking field goes to unless it names its own.
    static constexpr float kShrinkFloor = 0.6f;
    float MinFontSize() const { return _minFontSize > 0 ? _minFontSize : _fontSize * kShrinkFloor; }
    AutoSize GetAutoSize() const { return _autoSize; }
    bool SingleLine() const { return _singleLine; }
    void SetFontSize(float size);
    TextAlign Align() const { return _align; }
    void SetAlign(TextAlign align) { _align = align; }
    // The alignment after the text direction is applied.
    TextAlign EffectiveAlign() const;
    // Off: the alignment stays in a right-to-left language (a number beside an icon).
    void SetMirror(bool value) { _mirror = value; }
    void SetVertAlign(VertAlign align) { _valign = align; }
    VertAlign GetVertAlign() const { return _valign; }
    void SetAutoSize(AutoSize mode);
    void SetSingleLine(bool value);
    void SetBold(bool value) { _bold = value; Relayout(); }
    void SetOutline(const Color& color, float size) { _outlineColor = color, _outlineSize = size; }
    void SetShadow(const Color& color, Vec2 offset) { _shadowColor = color, _shadowOffset = offset; }
    float LineGap() const { return _lineGap; }

    int LineCount() const { return static_cast<int>(_lines.size()); }
    const std::string& LineText(int index) const { return _lines[static_cast<size_t>(index)].text; }
    // Size of the laid-out text.
    Vec2 TextSize() const { return _textSize; }
    // The high-contrast outline, at least.
    static constexpr float kHighContrastOutline = 2.5f;
    static bool IsLight(const Color& color);
    // The colour drawn: as set, or pure white or black under high contrast.
    static Color ContrastColor(const Color& color);

    void Draw(DrawContext& context) const override;
    void Setup(const nlohmann::json& desc, BuildContext& context) override;

protected:
    struct Segment {
        std::string text;
        float x = 0, width = 0;
        bool hasColor = false;
        Color color;
        bool bold = false, italic = false, underline = false;
        float size = 0;
    };
    struct Line {
        std::string text; // plain fields
        float width = 0, height = 0, y = 0;
        std::vector<Segment> segments; // rich fields
    };

    void OnSizeChanged() override;
    // Lays the text out again; rich fields override the line building.
    void Relayout();
    virtual void BuildLines(float maxWidth);
    float AlignOffset(float lineWidth) const;
    void FillTextItem(DrawItem& item) const;
    TextStyleKey StyleKey() const { return {_font, ShownFontSize(), _bold}; }

    std::string _text;
    std::vector<Line> _lines;
    Vec2 _textSize;
    uint32_t _material = 0;

private:
    std::string _font;
    float _fontSize = 24;
    TextAlign _align = TextAlign::Left;
    VertAlign _valign = VertAlign::Top;
    AutoSize _autoSize = AutoSize::Both;
    bool _singleLine = false, _bold = false, _italic = false, _underline = false;
    float _lineGap = 0;
    float _minFontSize = 0; // 0: kShrinkFloor of the font size
    float _shrink = 1;      // of the font size, on a shrinking field
    Color _outlineColor = Color::Black();
    float _outlineSize = 0;
    Color _shadowColor = Color::Black();
    Vec2 _shadowOffset;
    bool _inLayout = false;
    bool _mirror = true;
};

} // namespace uikit
