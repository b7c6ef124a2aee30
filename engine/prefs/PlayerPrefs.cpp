#include "engine/prefs/PlayerPrefs.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <unordered_map>
#include <variant>

#include "engine/core/Log.h"

namespace eng {
namespace fs = std::filesystem;
namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    fs::path path;
    fs::path movedAside;
    // Mirror of the table: reads never touch the disk.
    std::unordered_map<std::string, Value> values;
};

Store& S() {
    static Store store;
    return store;
}

PlayerPrefs::Kind KindOfValue(const Value& v) { return static_cast<PlayerPrefs::Kind>(v.index()); }

const char* KindName(PlayerPrefs::Kind kind) {
    switch (kind) {
    case PlayerPrefs::Kind::Int: return "int";
    case PlayerPrefs::Kind::Float: return "float";
    case PlayerPrefs::Kind::String: return "string";
    }
    return "?";
}

void CloseDb() {
    auto& s = S();
    if (s.upsert) sqlite3_finalize(s.upsert);
    if (s.db) sqlite3_close(s.db);
    s.upsert = nullptr;
    s.db = nullptr;
}

bool Exec(sqlite3* db, const char* sql, std::string* error) {
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        if (error) *error = msg ? msg : sqlite3_errstr(rc);
        sqlite3_free(msg);
        return false;
    }
    return true;
}

// Opens, checks and loads the database at `path`; on failure returns the reason.
bool TryOpen(const fs::path& path, std::string& reason) {
    auto& s = S();
    s.values.clear();
    if (sqlite3_open_v2(path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        reason = s.db ? sqlite3_errmsg(s.db) : "out of memory";
        CloseDb();
        return false;
    }
    sqlite3_busy_timeout(s.db, 2000);
    // NORMAL in WAL mode survives a crash of the game; only a power cut can lose the last write.
    if (!Exec(s.db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", &reason) ||
        !Exec(s.db,
              "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
              "value NOT NULL) WITHOUT ROWID;",
              &reason)) {
        CloseDb();
        return false;
    }
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(s.db, "PRAGMA quick_check;", -1, &check, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(s.db);
        CloseDb();
        return false;
    }
    std::string verdict;
    if (sqlite3_step(check) == SQLITE_ROW) verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    sqlite3_finalize(check);
    if (verdict != "ok") {
        reason = "integrity check failed: " + (verdict.empty() ? std::string(sqlite3_errmsg(s.db)) : verdict);
        CloseDb();
        return false;
    }

    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(s.db, "SELECT key, kind, value FROM prefs;", -1, &rows, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(s.db);
        CloseDb();
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
        std::string key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        int kind = sqlite3_column_int(rows, 1);
        int type = sqlite3_column_type(rows, 2);
        if (kind == 0 && type == SQLITE_INTEGER) {
            s.values[key] = static_cast<int>(sqlite3_column_int64(rows, 2));
        } else if (kind == 1 && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            s.values[key] = static_cast<float>(sqlite3_column_double(rows, 2));
        } else if (kind == 2 && type == SQLITE_TEXT) {
            s.values[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 2)),
                                        sqlite3_column_bytes(rows, 2));
        } else {
            // Left in the table untouched: the key reads as absent until the game writes it anew.
            Log::Warning("@PlayerPrefs->Open key \"" + key + "\" holds a value of an unknown kind; ignored");
        }
    }
    sqlite3_finalize(rows);
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(s.db);
        CloseDb();
        return false;
    }
    if (sqlite3_prepare_v2(s.db,
                           "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value;",
                           -1, &s.upsert, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(s.db);
        CloseDb();
        return false;
    }
    return true;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

fs::path MoveAside(const fs::path& path) {
    fs::path target = path;
    target += ".unreadable-" + Timestamp();
    for (int n = 1; fs::exists(target); ++n) {
        target = path;
        target += ".unreadable-" + Timestamp() + "-" + std::to_string(n);
    }
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) return {};
    for (const char* side : {"-wal", "-shm"}) {
        fs::path from = path, to = target;
        from += side;
        to += side;
        if (fs::exists(from)) fs::rename(from, to, ec);
    }
    return target;
}

void Write(std::string_view key, Value value) {
    auto& s = S();
    s.values[std::string(key)] = value;
    if (!s.upsert) return;
    sqlite3_reset(s.upsert);
    sqlite3_bind_text(s.upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(s.upsert, 2, static_cast<int>(value.index()));
    if (auto* i = std::get_if<int>(&value)) sqlite3_bind_int(s.upsert, 3, *i);
    else if (auto* f = std::get_if<float>(&value)) sqlite3_bind_double(s.upsert, 3, *f);
    else {
        auto& text = std::get<std::string>(value);
        sqlite3_bind_text(s.upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    if (sqlite3_step(s.upsert) != SQLITE_DONE)
        Log::Error("@PlayerPrefs->Set cannot write \"" + std::string(key) + "\" to " + s.path.string() + ": " +
                   sqlite3_errmsg(s.db));
    sqlite3_reset(s.upsert);
}

template <typename T>
const T* Find(std::string_view key, PlayerPrefs::Kind wanted) {
    auto& values = S().values;
    auto it = values.find(std::string(key));
    if (it == values.end()) return nullptr;
    if (auto* v = std::get_if<T>(&it->second)) return v;
    Log::Warning("@PlayerPrefs->Get key \"" + std::string(key) + "\" holds a " + KindName(KindOfValue(it->second)) +
                 ", read as " + KindName(wanted) + "; using the default");
    return nullptr;
}

} // namespace

fs::path PlayerPrefs::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "korvel";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/korvel";
    return fs::current_path() / "korvel-data";
}

bool PlayerPrefs::Open(const fs::path& dataDir) {
    Close();
    auto& s = S();
    s.movedAside.clear();
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    s.path = dataDir / kFileName;
    std::string reason;
    if (TryOpen(s.path, reason)) return true;

    fs::path aside = MoveAside(s.path);
    if (aside.empty()) {
        Log::Error("@PlayerPrefs->Open cannot open " + s.path.string() + " (" + reason +
                   ") and cannot move it aside; progress is kept in memory only this run");
        s.path.clear();
        return false;
    }
    s.movedAside = aside;
    Log::Error("@PlayerPrefs->Open " + s.path.string() + " is unreadable (" + reason + "); moved it to " +
               aside.string() + " and started fresh");
    if (TryOpen(s.path, reason)) return true;
    Log::Error("@PlayerPrefs->Open cannot create " + s.path.string() + " (" + reason +
               "); progress is kept in memory only this run");
    s.path.clear();
    return false;
}

void PlayerPrefs::OpenInMemory() {
    Close();
    S().movedAside.clear();
}

void PlayerPrefs::Close() {
    CloseDb();
    S().values.clear();
    S().path.clear();
}

bool PlayerPrefs::IsPersistent() { return S().db != nullptr; }
const fs::path& PlayerPrefs::DatabasePath() { return S().path; }
const fs::path& PlayerPrefs::LastMovedAside() { return S().movedAside; }

bool PlayerPrefs::HasKey(std::string_view key) { return S().values.count(std::string(key)) > 0; }

std::optional<PlayerPrefs::Kind> PlayerPrefs::KindOf(std::string_view key) {
    auto it = S().values.find(std::string(key));
    if (it == S().values.end()) return std::nullopt;
    return KindOfValue(it->second);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    auto* v = Find<int>(key, Kind::Int);
    return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    auto* v = Find<float>(key, Kind::Float);
    return v ? *v : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto* v = Find<std::string>(key, Kind::String);
    return v ? *v : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Write(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Write(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Write(key, std::string(value)); }

} // namespace eng
