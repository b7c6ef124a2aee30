// The JSON settings a player, an operator or the package hands the game, each through the
// reader that takes it in: the first byte picks the file, the rest is its text. Whatever the
// text, what is read stays within the range each reader promises, and every problem gives
// a reason.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSetup.h"
#include "game/admediation/DemoAdSettings.h"
#include "game/services/DiffConfig.h"
#include "game/services/ServiceSettings.h"
#include "game/services/remote/LocalRemoteConfigClient.h"

namespace {

// In the order the seed script numbers them (tests/fuzz/make_seeds.py).
enum class File : uint8_t { Services, RemoteConfig, DemoAds, DiffData, Count };

void ReadServices() {
    auto& settings = ServiceSettings::inst();
    settings.Load(FuzzSetup::OverlayDir());
    FuzzSetup::Require(settings.AnswerDelaySeconds() >= 0 &&
                           settings.AnswerDelaySeconds() <= ServiceSettings::MAX_ANSWER_DELAY_SEC,
                       "the answer delay is out of its range");
}

void ReadRemoteConfig() {
    auto server = LocalRemoteConfigClient::ReadServer(FuzzSetup::OverlayDir() / ServiceSettings::REMOTE_CONFIG_FILE_NAME);
    FuzzSetup::Require(server.throttleFetches >= 0 && server.throttleWindowSec > 0, "a throttle out of its range");
    for (const auto& [key, reason] : server.problems)
        FuzzSetup::Require(!reason.empty(), "a remote configuration problem gives no reason");
    // Every getter of the game reads a value as one of these.
    for (const auto& [key, value] : server.values) {
        (void)value.LongValue();
        auto d = value.DoubleValue();
        FuzzSetup::Require(!d || std::isfinite(*d), "a remote number reads as no finite number");
        (void)value.BooleanValue();
    }
}

void ReadDemoAds() {
    auto settings = DemoAdSettings::Load(FuzzSetup::OverlayDir() / DemoAdSettings::FILE_NAME);
    FuzzSetup::Require(settings.fillRate >= 0 && settings.fillRate <= 1, "the fill rate is out of 0 to 1");
    FuzzSetup::Require(settings.latencySec >= 0, "a negative latency");
}

void ReadDiffData(std::string_view text) {
    std::vector<DiffConfig::Problem> problems;
    DiffConfig::ReadDiffData(std::string(text), problems);
    for (const auto& [key, reason] : problems)
        FuzzSetup::Require(!reason.empty(), "a country table problem gives no reason");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetup::Once();
    if (size == 0) return 0;
    const auto file = static_cast<File>(data[0] % static_cast<uint8_t>(File::Count));
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (file) {
    case File::Services:
        FuzzSetup::WriteOverlayFile(ServiceSettings::FILE_NAME, text);
        ReadServices();
        break;
    case File::RemoteConfig:
        FuzzSetup::WriteOverlayFile(ServiceSettings::REMOTE_CONFIG_FILE_NAME, text);
        ReadRemoteConfig();
        break;
    case File::DemoAds:
        FuzzSetup::WriteOverlayFile(DemoAdSettings::FILE_NAME, text);
        ReadDemoAds();
        break;
    case File::DiffData:
    case File::Count:
        ReadDiffData(text);
        break;
    }
    return 0;
}
