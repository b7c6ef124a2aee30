/*
 * Loads the vibration switch from the preferences when the instance is first asked for, and writes
 * it back on each SetVibrationOpen.
 */
#include "game/app/SettingModel.h"

#include "engine/core/ProcessReset.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/app/ModelEvents.h"

std::unique_ptr<SettingModel> SettingModel::_inst;

SettingModel& SettingModel::inst() {
    if (!_inst) {
        eng::ProcessReset::Register(&SettingModel::ResetInstance);
        _inst.reset(new SettingModel());
        // Missing counts as on; a stored number other than 1 reads as off.
        _inst->vibrationOpen = eng::PlayerPrefs::GetInt(PREFS_KEY_VIBRATION_OPEN, 1) == 1;
    }
    return *_inst;
}

void SettingModel::ResetInstance() { _inst.reset(); }

void SettingModel::SetVibrationOpen(bool open) {
    vibrationOpen = open;
    eng::PlayerPrefs::SetInt(PREFS_KEY_VIBRATION_OPEN, open ? 1 : 0);
    // Sent last, so listeners already see the new value.
    SendEvent(SettingEvent::VIBRATION_OPEN_STATE_CHANGE);
}
