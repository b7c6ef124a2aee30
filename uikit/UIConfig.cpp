/*
 * Keeps the toolkit's global options in one Settings object behind static setters and getters. The
 * initialisers in Settings are the defaults that hold until something is set, and Reset brings
 * them back. String and colour getters return references into that object, so a reference kept by
 * a caller shows later changes. Nothing here takes a lock around reads or writes.
 */
#include "uikit/UIConfig.h"

#include "uikit/MarkupParser.h"
#include "uikit/TextMeasurer.h"

namespace uikit {

namespace {
struct Settings {
    UIConfig::SoundPlayer soundPlayer;
    std::string buttonSound;
    bool soundEnabled = true;
    TextDirection direction = TextDirection::LeftToRight;
    std::string language = "en_US";
    std::shared_ptr<const MarkupParser> markup;
    std::shared_ptr<TextMeasurer> measurer;
    std::string defaultFont = "default";
    Color modalColor{0, 0, 0, 0.4f};
    std::string modalWaitingUrl;
    bool bringToFront = true;
    float textScale = 1.0f;
    bool highContrast = false;
};
// Built on first use, so a setter called while other static objects are being initialised still
// finds it ready.
Settings& S() {
    static Settings s;
    return s;
}
} // namespace

void UIConfig::SetSoundPlayer(SoundPlayer player) { S().soundPlayer = std::move(player); }
void UIConfig::SetButtonSound(std::string sound) { S().buttonSound = std::move(sound); }
const std::string& UIConfig::ButtonSound() { return S().buttonSound; }
void UIConfig::SetSoundEnabled(bool enabled) { S().soundEnabled = enabled; }
bool UIConfig::SoundEnabled() { return S().soundEnabled; }
void UIConfig::PlaySound(const std::string& sound, float volume) {
    // An empty name stays silent; the default from ButtonSound is not filled in here.
    if (S().soundEnabled && S().soundPlayer && !sound.empty()) S().soundPlayer(sound, volume);
}
void UIConfig::SetTextDirection(TextDirection direction) { S().direction = direction; }
TextDirection UIConfig::GetTextDirection() { return S().direction; }
void UIConfig::SetTextLanguage(std::string language) { S().language = std::move(language); }
const std::string& UIConfig::TextLanguage() { return S().language; }
void UIConfig::SetMarkupParser(std::shared_ptr<const MarkupParser> parser) { S().markup = std::move(parser); }
const MarkupParser& UIConfig::Markup() { return S().markup ? *S().markup : MarkupParser::Default(); }
void UIConfig::SetTextMeasurer(std::shared_ptr<TextMeasurer> measurer) { S().measurer = std::move(measurer); }
// The reference lasts as long as the measurer behind it: installing another or calling Reset can
// free the old one, unless someone still holds it through InstalledMeasurer.
const TextMeasurer& UIConfig::Measurer() {
    static FallbackTextMeasurer fallback;
    return S().measurer ? *S().measurer : fallback;
}
std::shared_ptr<TextMeasurer> UIConfig::InstalledMeasurer() { return S().measurer; }
void UIConfig::SetDefaultFont(std::string font) { S().defaultFont = std::move(font); }
const std::string& UIConfig::DefaultFont() { return S().defaultFont; }
void UIConfig::SetModalLayerColor(const Color& color) { S().modalColor = color; }
const Color& UIConfig::ModalLayerColor() { return S().modalColor; }
void UIConfig::SetModalWaitingUrl(std::string url) { S().modalWaitingUrl = std::move(url); }
const std::string& UIConfig::ModalWaitingUrl() { return S().modalWaitingUrl; }
void UIConfig::SetBringWindowToFrontOnClick(bool value) { S().bringToFront = value; }
bool UIConfig::BringWindowToFrontOnClick() { return S().bringToFront; }
void UIConfig::SetTextScale(float scale) { S().textScale = scale > 0.1f ? scale : 1.0f; }
float UIConfig::TextScale() { return S().textScale; }
void UIConfig::SetHighContrast(bool on) { S().highContrast = on; }
bool UIConfig::HighContrast() { return S().highContrast; }
// Also lets go of the sound player, the markup parser and the measurer.
void UIConfig::Reset() { S() = Settings{}; }

} // namespace uikit
