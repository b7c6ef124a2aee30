#pragma once
// The settings window's vibration switch. Stored and shown only: nothing vibrates.
#include <memory>

#include "game/app/ModelBase.h"

class SettingModel : public ModelBase {
public:
    static constexpr const char* PREFS_KEY_VIBRATION_OPEN = "VibrationOpen";

    static SettingModel& inst();
    static void ResetInstance();

    bool VibrationOpen() const { return vibrationOpen; }
    void SetVibrationOpen(bool open);

    bool vibrationOpen = true;

private:
    SettingModel() = default;
    static std::unique_ptr<SettingModel> _inst;
};
