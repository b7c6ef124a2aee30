#pragma once
// An editable text. Typed text arrives from the root (the focused input gets it) and is
// filtered by the restriction; text set by code is not filtered.
#include <string>

#include "uikit/GTextField.h"

namespace uikit {

class GTextInput : public GTextField {
public:
    GTextInput();

    // "digits", or the characters allowed; empty: anything.
    void SetRestrict(std::string restrict);
    const std::string& Restrict() const { return _restrict; }
    void SetMaxLength(int length) { _maxLength = length; }
    void SetPromptText(std::string prompt) { _prompt = std::move(prompt); }
    const std::string& PromptText() const { return _prompt; }
    bool Focused() const { return _focused; }
    void SetFocused(bool focused);

    // Typing: adds what the restriction and the length allow; fires onChanged if any.
    void InsertText(std::string_view typed);
    void DeleteBackward();
    void Submit();

    void HandleClick(EventContext& context) override;
    void Draw(DrawContext& context) const override;
    void Setup(const nlohmann::json& desc, BuildContext& context) override;

    EventListener onChanged;
    EventListener onSubmit;
    EventListener onFocusIn;
    EventListener onFocusOut;

private:
    bool Allowed(char32_t c) const;

    std::string _restrict;
    std::string _prompt;
    int _maxLength = 0;
    bool _focused = false;
};

} // namespace uikit
