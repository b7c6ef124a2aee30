#pragma once
// What the service tests share: a clean process with the shipped package, a data directory
// and a configuration directory of their own, on a virtual clock at a fixed wall time; the main-thread queue
// drained as the frame loop would; and the lines each analytics channel wrote.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/ProcessReset.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/services/AnalyticsSink.h"
#include "game/services/ServiceSettings.h"
#include "support/TempDir.h"

namespace test {

// 2023-11-14 22:13:20 UTC.
constexpr int64_t kStartWallMicros = int64_t{1'700'000'000} * 1'000'000;

// An environment variable set for one scope (the locale the country code comes from, the
// time zone); null unsets it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
        ::tzset();
    }
    ~ScopedEnv() {
        if (_old)
            ::setenv(_name, _old->c_str(), 1);
        else
            ::unsetenv(_name);
        ::tzset();
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

struct ServicesFixture : ::testing::Test {
    TempDir data;
    TempDir config;
    std::shared_ptr<eng::VirtualTimeSource> clock =
        std::make_shared<eng::VirtualTimeSource>(kStartWallMicros);

    void SetUp() override {
        eng::ProcessReset::All();
        eng::Resources::SetRoots(KORVEL_ASSETS_DIR);
        eng::Clock::Main().SetSource(clock);
        ASSERT_TRUE(eng::PlayerPrefs::Open(data.Path()));
        Settings(R"({"answer_delay_sec": 0})");
    }
    void TearDown() override {
        eng::ProcessReset::All();
        eng::PlayerPrefs::OpenInMemory();
        eng::Resources::SetRoots({}, {});
        eng::Clock::Main().SetSource(std::make_shared<eng::VirtualTimeSource>());
    }

    // Writes services.json and loads the settings from the configuration directory.
    void Settings(const std::string& json, const std::string& remoteConfigJson = "") {
        config.Write(ServiceSettings::FILE_NAME, json);
        if (!remoteConfigJson.empty())
            config.Write(ServiceSettings::REMOTE_CONFIG_FILE_NAME, remoteConfigJson);
        ServiceSettings::inst().Load(config.Path());
    }

    // Drains the main-thread queue until `done` holds; false after `seconds` of real time.
    static bool PumpUntil(const std::function<bool()>& done, double seconds = 10.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (true) {
            eng::Dispatcher::Main().Drain();
            if (done()) return true;
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Drains for `seconds` of real time, to show that nothing more arrives.
    static void Pump(double seconds) {
        PumpUntil([] { return false; }, seconds);
    }

    // Every line of one channel's file, parsed.
    std::vector<nlohmann::json> Events(const char* file = AnalyticsSink::FILE_NAME) const {
        std::vector<nlohmann::json> out;
        std::istringstream lines(ReadFile(data.Path() / file));
        for (std::string line; std::getline(lines, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    std::vector<std::string> EventNames(const char* file = AnalyticsSink::FILE_NAME) const {
        std::vector<std::string> out;
        for (const auto& e : Events(file)) out.push_back(e["event"]);
        return out;
    }
};

} // namespace test
