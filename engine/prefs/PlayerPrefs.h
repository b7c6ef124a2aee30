#pragma once
// The preferences store: int, float and string values by key, one row per key in SQLite
// (WAL journal), every write in its own transaction before the setter returns.
// Before Open the store lives in memory, so models work in tests without a database.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class PlayerPrefs {
public:
    enum class Kind { Int = 0, Float = 1, String = 2 };
    static constexpr const char* kFileName = "prefs.db";
    // How long Open keeps trying through a lock or another passing fault.
    static constexpr std::chrono::milliseconds kPatience{1000};

    // $XDG_DATA_HOME/korvel, or ~/.local/share/korvel when XDG_DATA_HOME is unset.
    static std::filesystem::path DefaultDataDir();

    // Opens dataDir/prefs.db, creating the folder (0700) and the file (0600) when needed.
    // Only a file that is not a database or is corrupt is moved aside under a timestamped
    // name (never deleted) and a fresh one started. Any other fault (full disk, a lock,
    // permissions, read-only disk) is retried for `patience`; then the saved values are
    // read if they can be, the game plays on in memory, SaveProblem says why, and the
    // file is left as it is. True when changes are being saved.
    static bool Open(const std::filesystem::path& dataDir, std::chrono::milliseconds patience = kPatience);
    static void OpenInMemory();
    // Tries once more to save what a fault held back, then closes.
    static void Close();
    static bool IsPersistent();
    static const std::filesystem::path& DatabasePath();
    // Where the last unreadable database was moved to; empty when none was.
    static const std::filesystem::path& LastMovedAside();
    // Why changes are not reaching the disk, in plain words; empty while every change
    // is saved (and when the store is in memory on purpose).
    static const std::string& SaveProblem();

    static bool HasKey(std::string_view key);
    static std::optional<Kind> KindOf(std::string_view key);

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
};

} // namespace eng
