/*
 * Checks that the vibration switch starts on, is saved with one notification per change, and is
 * read back by a newly created model.
 */
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "game/app/ModelEvents.h"
#include "game/app/SettingModel.h"

namespace {

TEST(SettingModelTest, VibrationIsOnUntilSwitchedAndTheSwitchIsStoredAndAnnounced) {
    eng::PlayerPrefs::OpenInMemory();
    SettingModel::ResetInstance();
    auto& settings = SettingModel::inst();
    EXPECT_TRUE(settings.VibrationOpen());
    int changes = 0;
    settings.AddListener(SettingEvent::VIBRATION_OPEN_STATE_CHANGE, Listener([&](const std::any&) { ++changes; }));
    settings.SetVibrationOpen(false);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("VibrationOpen"), 0);
    // Dropping the instance makes the next inst() start from the stored 0, not from remembered
    // state.
    SettingModel::ResetInstance();
    EXPECT_FALSE(SettingModel::inst().VibrationOpen());
    SettingModel::ResetInstance();
}

} // namespace
