#pragma once
// The layer's clock, its constants and the hooks the host handed over. Main thread only.
#include <functional>
#include <string>

#include "game/admediation/AdHooks.h"

class ADUtil {
public:
    static constexpr float STANDARD_DPI = 160;
    static constexpr float FACEBOOK_ERROR_REQ_CD = 35.0f;
    static constexpr float DEFAULT_UNIT_LOAD_OVERTIME_SEC = 60.0f;

    // Seconds since the application started, as the host last set it (every frame).
    static float realtimeSinceStartup();
    static void SetRealtimeSinceStartup(float seconds);

    // How long a unit may load before it stops blocking its group: the document's
    // `unitStandLoadSec` when above 0, else DEFAULT_UNIT_LOAD_OVERTIME_SEC.
    static float UnitLoadOvertimeSec();
    static void SetUnitLoadOvertimeSec(float unitStandLoadSec);

    static void SetHooks(AdHooks hooks);
    static const AdHooks& Hooks();
    static const std::string& CountryCode() { return Hooks().countryCode; }
    // The main-thread dispatcher: the host's, or the game's own when it handed none.
    static AdHooks::Dispatch MainThreadDispatch();

    static void ResetInstance();
};
