#pragma once
// Keeps the last race of every level as "replays/level-N.json" in the data directory, the
// newest MAX_FILES at most (the oldest go first), and remembers the race just played so the
// finish window can offer it again. Listens to GameControl's finished races once a folder
// is set; without one nothing is written.
#include <filesystem>
#include <optional>

#include "game/race/Replay.h"

class ReplayStore {
public:
    static constexpr size_t MAX_FILES = 50;

    // Empty: keep nothing on disk (the last race is still remembered).
    static void SetDirectory(const std::filesystem::path& dir);
    static const std::filesystem::path& Directory();
    static std::filesystem::path FileOf(int level);

    // Writes the race and prunes; the file, or nothing when none is kept.
    static std::optional<std::filesystem::path> Keep(const RaceRecord& record);
    static const std::optional<Replay>& Last();

    static void ResetInstance();

private:
    static void Prune();
};
