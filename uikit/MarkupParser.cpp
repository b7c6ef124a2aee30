/*
 * Turns marked-up text into runs of one style each. Parse scans from left to right and hands each
 * known tag to its registered handler along with a MarkupState. Handlers change the state's style
 * stack or append text, and AppendText stamps text with the style on top at that moment. Styles
 * still open at the end of the text are dropped without a warning.
 */
#include "uikit/MarkupParser.h"

#include <charconv>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace uikit {

namespace {
// The flag is a template argument, so one handler body serves every on/off style. It copies the
// current style before changing it, which is how nested tags add up.
template <bool TextRunStyle::*Flag>
MarkupParser::TagHandler FlagTag() {
    return [](MarkupState& s, std::string_view, bool closing) {
        if (closing) return s.PopStyle();
        TextRunStyle style = s.Style();
        style.*Flag = true;
        s.PushStyle(std::move(style));
    };
}
} // namespace

void MarkupState::PopStyle() {
    // Searches from the top down and stops before index 0, so the base style is never removed and
    // Style() has an entry to return. With base, b, i on the stack, [/b] matches index 1 and cuts
    // both b and i; a later [/i] then only logs.
    for (size_t i = _stack.size(); i-- > 1;)
        if (_stack[i].tag == _tag) {
            _stack.resize(i);
            return;
        }
    eng::Log::Warning(fmt::format("@MarkupParser [/{}] closes no open [{}]", _tag, _tag));
}

void MarkupState::AppendText(std::string_view text) {
    if (text.empty()) return;
    if (!_out.empty() && _out.back().style == Style()) {
        _out.back().text += text;
        return;
    }
    _out.push_back({std::string(text), Style()});
}

MarkupParser& MarkupParser::Default() {
    static MarkupParser parser;
    return parser;
}

MarkupParser::MarkupParser() {
    RegisterTag("br", [](MarkupState& s, std::string_view, bool closing) {
        if (!closing) s.AppendText("\n");
    });
    RegisterTag("b", FlagTag<&TextRunStyle::bold>());
    RegisterTag("i", FlagTag<&TextRunStyle::italic>());
    RegisterTag("u", FlagTag<&TextRunStyle::underline>());
    RegisterTag("color", [](MarkupState& s, std::string_view attr, bool closing) {
        if (closing) return s.PopStyle();
        TextRunStyle style = s.Style();
        Color c;
        // A bad colour leaves the style as it was but still pushes it, so that the closing tag
        // finds its match.
        if (Color::Parse(attr, c)) style.hasColor = true, style.color = c;
        else eng::Log::Warning(fmt::format("@MarkupParser bad colour \"{}\" in [color]", attr));
        s.PushStyle(std::move(style));
    });
    RegisterTag("size", [](MarkupState& s, std::string_view attr, bool closing) {
        if (closing) return s.PopStyle();
        TextRunStyle style = s.Style();
        int size = 0;
        // Reads the leading digits only: "24px" gives 24, while an empty, non-numeric or
        // overflowing value sets an error and is logged below.
        auto r = std::from_chars(attr.data(), attr.data() + attr.size(), size);
        if (r.ec != std::errc() || size <= 0)
            eng::Log::Warning(fmt::format("@MarkupParser bad size \"{}\" in [size]", attr));
        else
            style.size = static_cast<float>(size);
        s.PushStyle(std::move(style));
    });
    RegisterTag("url", [](MarkupState& s, std::string_view attr, bool closing) {
        if (closing) return s.PopStyle();
        TextRunStyle style = s.Style();
        style.link = std::string(attr);
        style.underline = true;
        s.PushStyle(std::move(style));
    });
}

// Registering a name again replaces its handler, the built-in ones included.
void MarkupParser::RegisterTag(std::string name, TagHandler handler) { _tags[std::move(name)] = std::move(handler); }

bool MarkupParser::HasTag(std::string_view name) const { return _tags.find(name) != _tags.end(); }

std::vector<TextRun> MarkupParser::Parse(std::string_view text) const {
    std::vector<TextRun> runs;
    MarkupState state(runs);
    size_t i = 0;
    while (i < text.size()) {
        size_t open = text.find('[', i);
        if (open == std::string_view::npos) {
            state.AppendText(text.substr(i));
            break;
        }
        state.AppendText(text.substr(i, open - i));
        size_t close = text.find(']', open);
        // A bracket that never closes makes the rest of the text literal.
        if (close == std::string_view::npos) {
            state.AppendText(text.substr(open));
            break;
        }
        // For "[color=#ff0000]" the body is "color=#ff0000", the name "color" and the attribute
        // "#ff0000". Without '=' the whole body is the name.
        std::string_view body = text.substr(open + 1, close - open - 1);
        bool closing = !body.empty() && body.front() == '/';
        if (closing) body.remove_prefix(1);
        size_t eq = body.find('=');
        std::string_view name = body.substr(0, eq);
        std::string_view attr = eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1);
        auto it = _tags.find(name);
        if (it == _tags.end()) {
            // Not ours: keep the bracket as text and carry on after it.
            state.AppendText("[");
            // Going on just after the bracket, not after `close`, lets a real tag inside be found:
            // "[x[b]" yields the text "[x" and then the tag b.
            i = open + 1;
            continue;
        }
        // Must be set before the handler runs, because PushStyle and PopStyle read it to label and
        // match stack entries.
        state._tag = name;
        it->second(state, attr, closing);
        i = close + 1;
    }
    return runs;
}

} // namespace uikit
