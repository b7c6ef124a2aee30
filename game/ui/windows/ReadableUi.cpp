/*
 * Keeps one on/off switch in the player prefs and carries it over to the toolkit's configuration.
 * Set only writes the stored value and Apply reads it back through IsOn, so a change shows after
 * both calls, in that order.
 */
#include "game/ui/windows/ReadableUi.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "uikit/UIConfig.h"

bool ReadableUi::IsOn() {
    const int stored = eng::PlayerPrefs::GetInt(PREFS_KEY, 0);
    if (stored != 0 && stored != 1) {
        eng::Log::Warning("@ReadableUi saved value \"" + std::string(PREFS_KEY) + "\" is " + std::to_string(stored) +
                          ", not 0 or 1; the usual text is shown and the stored value kept");
        return false;
    }
    return stored == 1;
}

void ReadableUi::Set(bool on) { eng::PlayerPrefs::SetInt(PREFS_KEY, on ? 1 : 0); }

void ReadableUi::Apply() {
    const bool on = IsOn();
    uikit::UIConfig::SetTextScale(on ? TEXT_SCALE : 1.0f);
    uikit::UIConfig::SetHighContrast(on);
    if (on) {
        // The colour is read first so that only its alpha changes.
        uikit::Color modal = uikit::UIConfig::ModalLayerColor();
        modal.a = MODAL_ALPHA;
        uikit::UIConfig::SetModalLayerColor(modal);
    }
}
