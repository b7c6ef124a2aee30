/*
 * Decides at start-up whether this is the player's first launch and keeps that launch's time in
 * the preferences. The fields hold their initial values until LoadFirstAwake has run.
 */
#include "game/app/CharModel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/app/TimeTool.h"

std::unique_ptr<CharModel> CharModel::_inst;

CharModel& CharModel::inst() {
    if (!_inst) {
        eng::ProcessReset::Register(&CharModel::ResetInstance);
        // The constructor is private, so std::make_unique could not reach it.
        _inst.reset(new CharModel());
    }
    return *_inst;
}

void CharModel::ResetInstance() { _inst.reset(); }

void CharModel::LoadFirstAwake() {
    // Stays empty both for a missing key and for text that cannot be parsed, so both take the
    // first-launch branch below.
    std::optional<uint32_t> stored;
    if (eng::PlayerPrefs::HasKey(PREFS_KEY_FIRST_AWAKE_TIME)) {
        const std::string text = eng::PlayerPrefs::GetString(PREFS_KEY_FIRST_AWAKE_TIME);
        stored = TimeTool::ParseUtcSecond(text);
        if (!stored)
            eng::Log::Warning("@CharModel->LoadFirstAwake saved \"" + std::string(PREFS_KEY_FIRST_AWAKE_TIME) +
                              "\" \"" + text +
                              "\" is not UTC seconds; this launch counts as the first and its time replaces it");
    }
    if (stored) {
        isFirstAwake = false;
        firstAwakeTime = *stored;
    } else {
        isFirstAwake = true;
        firstAwakeTime = TimeTool::GetUtcSecond();
        // Stored as decimal text, which ParseUtcSecond reads back on the next launch.
        eng::PlayerPrefs::SetString(PREFS_KEY_FIRST_AWAKE_TIME, std::to_string(firstAwakeTime));
    }
    isFirstApp = true;
}
