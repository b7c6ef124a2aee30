#include "tools/soak/RaceSoak.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>

#include <fmt/format.h>

#include "engine/platform/ProcessStats.h"
#include "game/main/HeadlessGame.h"
#include "game/race/GameControl.h"

#if defined(__SANITIZE_ADDRESS__)
#define KORVEL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVEL_ASAN 1
#endif
#endif
#ifdef KORVEL_ASAN
// Part of the sanitizer runtime's interface; GCC ships no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

namespace {

// Authored levels and the looping random ones after them.
constexpr int kLevels = 60;

double Mb(uint64_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

struct Peak {
    uint64_t residentBytes = 0, heapBytes = 0;
};

// The highest samples of the round of levels that starts at race `from` (1-based).
Peak PeakOf(const std::vector<RaceSoak::Sample>& samples, int from) {
    Peak peak;
    for (int race = from; race < from + kLevels; ++race) {
        const auto& s = samples[static_cast<size_t>(race - 1)];
        peak.residentBytes = std::max(peak.residentBytes, s.residentBytes);
        peak.heapBytes = std::max(peak.heapBytes, s.heapBytes);
    }
    return peak;
}

void WriteCsv(const std::string& path, const std::vector<RaceSoak::Sample>& samples) {
    std::ofstream out(path);
    out << "race,level,scene_loaded,set_up,ended,won,shape_changes,resident_bytes,heap_bytes\n";
    for (const auto& s : samples)
        out << s.race << ',' << s.level << ',' << s.sceneLoaded << ',' << s.setUp << ',' << s.ended << ','
            << s.won << ',' << s.shapeChanges << ',' << s.residentBytes << ',' << s.heapBytes << '\n';
}

} // namespace

uint64_t RaceSoak::HeapInUseBytes() {
#ifdef KORVEL_ASAN
    // Freed blocks wait in the sanitizer's quarantine, which malloc's count does not see.
    return __sanitizer_get_current_allocated_bytes();
#else
    return eng::ProcessStats::CurrentMemory().heapInUseBytes;
#endif
}

int RaceSoak::Run(const Options& options) {
    HeadlessGame game({options.assets, {}, std::nullopt, options.seed});
    std::vector<Sample> samples;
    samples.reserve(static_cast<size_t>(options.races));
    int failed = 0;
    for (int i = 0; i < options.races; ++i) {
        Sample s;
        s.race = i + 1;
        s.level = 1 + (i * 7) % kLevels;
        s.sceneLoaded = i % options.racesPerSceneLoad == 0;
        GameControl::SetSeedOverride(options.seed + static_cast<uint32_t>(i));
        HeadlessGame::Bot bot;
        bot.reaction = 0.15f + 0.1f * static_cast<float>(i % 4);
        bot.mistakes = 0.1f * static_cast<float>(i % 3);
        bot.seed = options.seed + static_cast<uint32_t>(i);
        const auto result =
            game.PlayRace(s.level, bot, {},
                          s.sceneLoaded ? HeadlessGame::Setup::LoadScene : HeadlessGame::Setup::ResetInScene);
        s.setUp = result.setUp;
        s.ended = result.ended;
        s.won = result.won;
        s.shapeChanges = result.botChanges.size();
        s.residentBytes = eng::ProcessStats::CurrentMemory().residentBytes;
        s.heapBytes = HeapInUseBytes();
        if (!s.setUp) {
            ++failed;
            std::printf("race %d: level %d was not set up\n", s.race, s.level);
        }
        samples.push_back(s);
        if (s.race % 100 == 0 || s.race == options.races)
            std::printf("race %d/%d: resident %.1f MB, heap %.1f MB\n", s.race, options.races,
                        Mb(s.residentBytes), Mb(s.heapBytes));
        std::fflush(stdout);
    }
    if (!options.csv.empty()) WriteCsv(options.csv, samples);

    size_t ended = 0, won = 0, changes = 0, loads = 0;
    for (const auto& s : samples)
        ended += s.ended, won += s.won, changes += s.shapeChanges, loads += s.sceneLoaded;
    std::printf(
        "races: %zu played, %zu ended, %zu won; %zu shape changes; %zu scene loads, %zu in-scene resets\n",
        samples.size(), ended, won, changes, loads, samples.size() - loads);
    std::printf("peak resident: %.1f MB\n", Mb(eng::ProcessStats::PeakResidentBytes()));
    // Memory is sampled with the race's own track still built, so each side of the
    // comparison takes the highest of one round through every level.
    const int first = options.baselineRace, last = options.races - kLevels + 1;
    if (last < first + kLevels) {
        std::printf("memory not compared: it takes %d races after race %d\n", 2 * kLevels - 1, first);
        return failed ? 1 : 0;
    }
    const Peak before = PeakOf(samples, first), after = PeakOf(samples, last);
    const double resident = Mb(after.residentBytes) - Mb(before.residentBytes);
    const double heap = Mb(after.heapBytes) - Mb(before.heapBytes);
    auto report = [&](const char* what, uint64_t from, uint64_t to, double growth, bool checked) {
        std::printf("%s, highest of races %d-%d: %.1f MB; of races %d-%d: %.1f MB; growth %+.2f MB (%s)\n",
                    what, first, first + kLevels - 1, Mb(from), last, options.races, Mb(to), growth,
                    checked ? fmt::format("limit {:.1f}", options.maxGrowthMb).c_str() : "not checked here");
        return checked && growth > options.maxGrowthMb;
    };
    // The sanitizer's allocator keeps a quarantine of freed blocks and shadow for them, and
    // its resident set creeps for a thousand races while the heap stays level: there the
    // sanitizer's exact count of live blocks is the measure, elsewhere the resident set too.
    const bool residentGrew =
        report("resident", before.residentBytes, after.residentBytes, resident, !kSanitized);
    const bool heapGrew = report("heap in use", before.heapBytes, after.heapBytes, heap, true);
    if (residentGrew || heapGrew) {
        std::printf("FAIL: memory grew past %.1f MB after race %d\n", options.maxGrowthMb, first);
        return 1;
    }
    return failed ? 1 : 0;
}
