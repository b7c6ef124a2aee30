#pragma once
// The start-up fields of the player's record: whether this is the first launch ever and
// when that was. The rest of the shared framework's player record has no use here.
#include <cstdint>
#include <memory>

#include "game/app/GameModelBase.h"

class CharModel : public GameModelBase {
public:
    static constexpr const char* PREFS_KEY_FIRST_AWAKE_TIME = "FirstAwakeTime";

    static CharModel& inst();
    static void ResetInstance();

    // Reads "FirstAwakeTime", or makes it now and stores it when there is none. A stored text
    // that is not UTC seconds is warned about and treated as no first launch yet: the time
    // becomes now and replaces it.
    void LoadFirstAwake();

    bool isFirstAwake = false;
    uint32_t firstAwakeTime = 0;
    bool isFirstApp = false;

private:
    CharModel() = default;
    static std::unique_ptr<CharModel> _inst;
};
