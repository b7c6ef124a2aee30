/*
 * Checks how the service settings are loaded from services.json: what they answer without a
 * directory, which values are refused and where the default directory lies. The fixture's Settings
 * writes the file into a temporary directory and reloads the one ServiceSettings instance, so a
 * reference taken once shows the result of each later load.
 */
#include <gtest/gtest.h>

#include "game/services/ServiceSettings.h"
#include "support/LogCapture.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

using ServiceSettingsTest = test::ServicesFixture;

TEST_F(ServiceSettingsTest, WithoutAConfigurationDirectoryNoFileIsNamed) {
    ServiceSettings::inst().Load(std::nullopt);
    const auto& s = ServiceSettings::inst();
    EXPECT_TRUE(s.RemoteConfigFile().empty());
    EXPECT_TRUE(s.ConfigFile("third_config.json").empty());
    EXPECT_EQ(s.BackendDependencies(), "Available");
    EXPECT_EQ(s.AnswerDelaySeconds(), ServiceSettings::DEFAULT_ANSWER_DELAY_SEC);
    // An explicit path names the remote configuration file even with no directory to look in.
    ServiceSettings::inst().Load(std::nullopt, "/tmp/operators.json");
    EXPECT_EQ(s.RemoteConfigFile(), "/tmp/operators.json");
}

TEST_F(ServiceSettingsTest, BadValuesAreLoggedAndKeepTheirDefaults) {
    test::LogCapture log;
    Settings(
        R"({"answer_delay_sec": -1, "alternative_analytics": "yes", "tenjin_deep_link": {"a": 1, "b": "x"},
                 "device_model": "Xiaomi Mi 8", "colour": "red"})");
    const auto& s = ServiceSettings::inst();
    EXPECT_EQ(s.AnswerDelaySeconds(), ServiceSettings::DEFAULT_ANSWER_DELAY_SEC);
    EXPECT_FALSE(s.AlternativeAnalytics());
    EXPECT_EQ(s.TenjinDeepLink(), (std::map<std::string, std::string>{{"b", "x"}}));
    EXPECT_EQ(s.DeviceModel(), "Xiaomi Mi 8");
    EXPECT_EQ(s.RemoteConfigFile(), config.Path() / "remote_config.json");
    // One warning each for the negative delay, the string given for a flag, the number inside the
    // link table and the unknown key. The good entry b beside the bad a is kept.
    EXPECT_EQ(log.CountAtLeast(eng::LogLevel::Warning), 4) << log.All();
    EXPECT_TRUE(log.Has("services.json key \"colour\": is not a known setting"));

    Settings("[1]");
    EXPECT_TRUE(log.Has("services.json is not a JSON object; the services answer as built in"));
    // A refused file still puts the defaults back, so the model from the load before does not
    // linger.
    EXPECT_EQ(s.DeviceModel(), "n/a");
}

TEST_F(ServiceSettingsTest, TheConfigurationDirectoryFollowsXdg) {
    {
        test::ScopedEnv xdg("XDG_CONFIG_HOME", "/srv/cfg");
        EXPECT_EQ(ServiceSettings::DefaultConfigDir(), "/srv/cfg/korvel");
    }
    // Null unsets the variable, so the path is built from HOME instead.
    test::ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
    test::ScopedEnv home("HOME", "/home/racer");
    EXPECT_EQ(ServiceSettings::DefaultConfigDir(), "/home/racer/.config/korvel");
}

} // namespace
