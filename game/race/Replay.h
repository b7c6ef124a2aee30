#pragma once
// One race kept as a small JSON file: its record (RaceRecord) with the format version and a
// hash of the tables and templates that decide a race. A file that is broken, of another
// version, made with other tables, or naming a level, seed or steps that cannot be is
// refused with a line that names the file and the fault, and nothing is played.
#include <filesystem>
#include <optional>
#include <string>

#include "game/race/RaceRecord.h"

class Replay {
public:
    static constexpr int VERSION = 1;

    RaceRecord record;
    std::string tablesHash;

    // Of the race as it was just played, with the current tables' hash.
    static Replay Of(const RaceRecord& record);

    // FNV-1a over the paths and contents of the tables, templates, physics surfaces,
    // animations and the race scene as the resources resolve them (overlay first). Worked
    // out once per process.
    static const std::string& TablesHash();
    static void ResetTablesHash();

    std::string ToJson() const;
    // Written whole to a temporary file and renamed, so a crash leaves the old file or the
    // new one; false (logged) when it cannot be written.
    bool Save(const std::filesystem::path& file) const;

    // Nothing when the text is not a replay this game can play; `error` says why.
    static std::optional<Replay> Parse(const std::string& text, std::string& error);
    // As Parse, and the level must exist and the hash match; `error` starts with the file.
    static std::optional<Replay> Load(const std::filesystem::path& file, std::string& error);
};
