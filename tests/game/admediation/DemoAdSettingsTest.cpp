#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "game/admediation/DemoAdSettings.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// Sets an environment variable for the scope and puts the old value back.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvVar() {
        if (_old) setenv(_name, _old->c_str(), 1);
        else unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DemoAdSettingsTest, LivesInTheConfigurationDirectory) {
    {
        EnvVar xdg("XDG_CONFIG_HOME", "/tmp/xdg-config");
        EXPECT_EQ(DemoAdSettings::DefaultPath(), "/tmp/xdg-config/korvel/demo_ads.json");
    }
    EnvVar xdg("XDG_CONFIG_HOME", nullptr);
    EnvVar home("HOME", "/home/racer");
    EXPECT_EQ(DemoAdSettings::DefaultPath(), "/home/racer/.config/korvel/demo_ads.json");
}

TEST(DemoAdSettingsTest, WithoutTheFileTheDefaultsFillMostRequests) {
    test::TempDir dir;
    test::LogCapture log;
    auto settings = DemoAdSettings::Load(dir.Path() / "demo_ads.json");
    EXPECT_EQ(settings.fillRate, 0.9f);
    EXPECT_FALSE(settings.failAll);
    EXPECT_EQ(settings.latencySec, 1.0f);
    EXPECT_EQ(log.CountAtLeast(eng::LogLevel::Warning), 0);
}

TEST(DemoAdSettingsTest, ReadsItsValuesAndKeepsTheDefaultForEachBadOneWithAWarningNamingIt) {
    test::TempDir dir;
    auto path = dir.Write("demo_ads.json", R"({
        "latencySec": 0.25, "fillRate": 0, "failAll": true, "errorMessage": "down",
        "videoCountdownSec": -3, "interstitialCountdownSec": "five", "bannerPaidUsd": 2e-4,
        "videoPaidUsd": -1, "fillrate": 1
    })");
    test::LogCapture log;
    auto settings = DemoAdSettings::Load(path);
    const DemoAdSettings defaults;
    EXPECT_EQ(settings.latencySec, 0.25f);
    EXPECT_EQ(settings.fillRate, 0);
    EXPECT_TRUE(settings.failAll);
    EXPECT_EQ(settings.errorMessage, "down");
    EXPECT_EQ(settings.bannerPaidUsd, 2e-4);
    EXPECT_EQ(settings.videoCountdownSec, defaults.videoCountdownSec);
    EXPECT_EQ(settings.interstitialCountdownSec, defaults.interstitialCountdownSec);
    EXPECT_EQ(settings.videoPaidUsd, defaults.videoPaidUsd);
    for (auto key : {"videoCountdownSec", "interstitialCountdownSec", "videoPaidUsd", "fillrate"})
        EXPECT_TRUE(log.Has(std::string("key \"") + key + "\"", eng::LogLevel::Warning)) << key << "\n" << log.All();
    EXPECT_EQ(log.CountAtLeast(eng::LogLevel::Warning), 4);

    dir.Write("demo_ads.json", "fill everything");
    test::LogCapture unreadable;
    EXPECT_EQ(DemoAdSettings::Load(path).fillRate, defaults.fillRate);
    EXPECT_TRUE(unreadable.Has("is not a JSON object", eng::LogLevel::Warning));
}

} // namespace
