#pragma once
// Toolkit-wide options the game sets once at start-up.
#include <functional>
#include <memory>
#include <string>

#include "uikit/Geometry.h"

namespace uikit {

class MarkupParser;
class TextMeasurer;

enum class TextDirection { LeftToRight, RightToLeft };

class UIConfig {
public:
    // Plays a button's sound (a resource path such as "Sound/button_click"); the game
    // routes it to its sound service.
    using SoundPlayer = std::function<void(const std::string& sound, float volume)>;

    static void SetSoundPlayer(SoundPlayer player);
    // The sound of buttons that name none of their own.
    static void SetButtonSound(std::string sound);
    static const std::string& ButtonSound();
    // The switch: while off, no button plays a sound.
    static void SetSoundEnabled(bool enabled);
    static bool SoundEnabled();
    static void PlaySound(const std::string& sound, float volume = 1.0f);

    // Right to left mirrors text alignment (left ↔ right).
    static void SetTextDirection(TextDirection direction);
    static TextDirection GetTextDirection();
    // The language of the texts shown ("ar", "th", "ja"...): it picks the fonts per script.
    static void SetTextLanguage(std::string language);
    static const std::string& TextLanguage();
    // The markup parser of rich texts that name none of their own; null: the default one.
    static void SetMarkupParser(std::shared_ptr<const MarkupParser> parser);
    static const MarkupParser& Markup();

    // The fallback measurer unless the shaper has plugged in.
    static void SetTextMeasurer(std::shared_ptr<TextMeasurer> measurer);
    static const TextMeasurer& Measurer();
    // The installed measurer, to put back after a temporary one; null: the fallback.
    static std::shared_ptr<TextMeasurer> InstalledMeasurer();
    static void SetDefaultFont(std::string font);
    static const std::string& DefaultFont();

    // The shared layer behind modal windows.
    static void SetModalLayerColor(const Color& color);
    static const Color& ModalLayerColor();
    // Item URL of the modal waiting pane; empty: a plain blocking layer.
    static void SetModalWaitingUrl(std::string url);
    static const std::string& ModalWaitingUrl();
    // A tap on a window brings it to the front.
    static void SetBringWindowToFrontOnClick(bool value);
    static bool BringWindowToFrontOnClick();

    // Larger text: every text field's size times this (1 by default). Set before the
    // screens are built; a field lays its text out again only when it changes.
    static void SetTextScale(float scale);
    static float TextScale();
    // Higher contrast: light text pure white with a dark outline, dark text pure black.
    static void SetHighContrast(bool on);
    static bool HighContrast();

    // Back to the defaults (tests).
    static void Reset();
};

} // namespace uikit
