#pragma once
// Rich-text markup: "[b]Win[/b] [color=#ff0000]{0}[/color][br]". Tags are handlers
// registered by name, so the game can add its own; an unknown tag stays as literal text.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "uikit/Geometry.h"

namespace uikit {

struct TextRunStyle {
    bool hasColor = false;
    Color color;
    bool bold = false, italic = false, underline = false;
    float size = 0; // 0: the field's own size
    std::string link;
    friend bool operator==(const TextRunStyle&, const TextRunStyle&) = default;
};

struct TextRun {
    std::string text;
    TextRunStyle style;
};

class MarkupState {
public:
    explicit MarkupState(std::vector<TextRun>& out) : _out(out) {}
    const TextRunStyle& Style() const { return _stack.back().style; }
    // The style holds until the closing tag of the tag that pushed it.
    void PushStyle(TextRunStyle style) { _stack.push_back({std::move(style), std::string(_tag)}); }
    // Ends the style of the tag being closed and any opened inside it; a closing tag that
    // was never opened is logged and changes nothing.
    void PopStyle();
    void AppendText(std::string_view text);

private:
    friend class MarkupParser;
    struct Entry {
        TextRunStyle style;
        std::string tag;
    };
    std::vector<TextRun>& _out;
    std::vector<Entry> _stack{Entry{}};
    std::string_view _tag; // whose handler runs
};

class MarkupParser {
public:
    // attribute: what follows '=' in the opening tag ("#ff0000"), empty for closing tags.
    using TagHandler = std::function<void(MarkupState& state, std::string_view attribute, bool closing)>;

    // The parser with br, b, i, u, color, size and url.
    static MarkupParser& Default();
    MarkupParser();

    void RegisterTag(std::string name, TagHandler handler);
    bool HasTag(std::string_view name) const;
    // Runs of one style each, in order; adjacent text of one style is merged.
    std::vector<TextRun> Parse(std::string_view text) const;

private:
    std::map<std::string, TagHandler, std::less<>> _tags;
};

} // namespace uikit
