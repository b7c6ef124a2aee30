#pragma once
// The preferences store: int, float and string values by key, one row per key in SQLite
// (WAL journal), every write in its own transaction before the setter returns.
// Before Open the store lives in memory, so models work in tests without a database.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class PlayerPrefs {
public:
    enum class Kind { Int = 0, Float = 1, String = 2 };
    static constexpr const char* kFileName = "prefs.db";

    // $XDG_DATA_HOME/korvel, or ~/.local/share/korvel when XDG_DATA_HOME is unset.
    static std::filesystem::path DefaultDataDir();

    // Opens dataDir/prefs.db, creating the folder and the file when needed. A database
    // that cannot be opened or fails its integrity check is moved aside under a
    // timestamped name (never deleted) and a fresh one is started. False only when not
    // even a fresh database can be made; the store then keeps working in memory.
    static bool Open(const std::filesystem::path& dataDir);
    static void OpenInMemory();
    static void Close();
    static bool IsPersistent();
    static const std::filesystem::path& DatabasePath();
    // Where the last unreadable database was moved to; empty when none was.
    static const std::filesystem::path& LastMovedAside();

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
