/*
 * Editing works on UTF-8 characters at the end of the text: typing appends the characters that
 * pass the filter, deleting removes the last one. Both go through SetText and then fire onChanged,
 * and neither fires when nothing changed. Focus lives in a flag here and on the root, which
 * SetFocused updates together.
 */
#include "uikit/GTextInput.h"

#include "uikit/BuildContext.h"
#include "uikit/DrawList.h"
#include "uikit/GRoot.h"
#include "uikit/JsonFields.h"

namespace uikit {

namespace {
size_t CodePoints(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); i += Utf8Length(static_cast<unsigned char>(s[i]))) ++n;
    return n;
}
} // namespace

// Auto-sizing is off so that typing does not resize the field, as the base default, Both, would.
GTextInput::GTextInput() { SetTouchable(true); SetAutoSize(AutoSize::None); }

void GTextInput::SetRestrict(std::string restrict) { _restrict = restrict == "digits" ? "0123456789" : std::move(restrict); }

bool GTextInput::Allowed(char32_t c) const {
    if (_restrict.empty()) return c >= 0x20;
    return c < 0x80 && _restrict.find(static_cast<char>(c)) != std::string::npos;
}

void GTextInput::SetFocused(bool focused) {
    // The flag changes before the root is told, so a nested call with the same value ends here and
    // the focus events fire once per change.
    if (focused == _focused) return;
    _focused = focused;
    if (GRoot* root = Root()) {
        if (focused) root->SetFocus(this);
        else if (root->Focus() == this) root->SetFocus(nullptr);
    }
    EventContext context;
    context.sender = context.initiator = this;
    (focused ? onFocusIn : onFocusOut).Call(context);
}

void GTextInput::InsertText(std::string_view typed) {
    std::string text = _text;
    size_t count = CodePoints(text);
    bool changed = false;
    for (size_t i = 0; i < typed.size();) {
        size_t n = Utf8Length(static_cast<unsigned char>(typed[i]));
        std::string_view ch = typed.substr(i, n);
        i += n;
        // A multi-byte character is tested as 0x80: it passes when there is no restriction and
        // fails any restriction, since Allowed matches ASCII only.
        char32_t c = n == 1 ? static_cast<unsigned char>(ch[0]) : 0x80;
        // The limit counts characters, not bytes, and 0 means no limit. With a limit of 5, typing
        // "xy" after "abcd" gives "abcdx".
        if (!Allowed(c) || (_maxLength > 0 && count >= static_cast<size_t>(_maxLength))) continue;
        text += ch;
        ++count;
        changed = true;
    }
    if (!changed) return;
    SetText(text);
    EventContext context;
    context.sender = context.initiator = this;
    onChanged.Call(context);
}

void GTextInput::DeleteBackward() {
    if (_text.empty()) return;
    // Steps back over continuation bytes (10xxxxxx) to the lead byte, so a two-byte "é" goes as a
    // whole.
    size_t i = _text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(_text[i]) & 0xC0) == 0x80) --i;
    SetText(std::string_view(_text).substr(0, i));
    EventContext context;
    context.sender = context.initiator = this;
    onChanged.Call(context);
}

void GTextInput::Submit() {
    EventContext context;
    context.sender = context.initiator = this;
    onSubmit.Call(context);
}

void GTextInput::HandleClick(EventContext&) { SetFocused(true); }

void GTextInput::Draw(DrawContext& context) const {
    if (!_text.empty() || _prompt.empty()) return GTextField::Draw(context);
    DrawItem& item = context.Add(DrawKind::Text, _material, {Width(), Height()}, Color{0.6f, 0.6f, 0.6f, 1});
    FillTextItem(item);
    // Set after FillTextItem so that the item carries the prompt, not the empty text.
    item.text = _prompt;
}

void GTextInput::Setup(const nlohmann::json& d, BuildContext& context) {
    GTextField::Setup(d, context);
    const std::string where = Where(context, Name());
    SetRestrict(fields::String(d, "restrict", _restrict, where));
    _maxLength = fields::Int(d, "maxLength", _maxLength, where);
    _prompt = fields::String(d, "prompt", _prompt, where);
    SetTouchable(fields::Bool(d, "touchable", true, where));
}

} // namespace uikit
