#include "engine/prefs/PlayerPrefs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>
#include <sstream>
#include <thread>
#include <unordered_map>
#include <variant>

#include "engine/core/Log.h"
#include "engine/prefs/PrivateFile.h"

namespace eng {
namespace fs = std::filesystem;
namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    fs::path path;
    fs::path movedAside;
    std::string saveProblem;
    int problemCode = SQLITE_OK;
    // Mirror of the table: reads never touch the disk.
    std::unordered_map<std::string, Value> values;
    // Keys whose latest value a fault kept from the file; the next write that gets
    // through saves them too.
    std::set<std::string> unsaved;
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

// What went wrong, in words a player can act on, then SQLite's and the system's own.
std::string Why(int code, int err, std::string detail) {
    const char* plain = nullptr;
    switch (err) {
    case ENOSPC:
    case EDQUOT: plain = "the disk is full"; break;
    case EROFS: plain = "the disk is read-only"; break;
    case EACCES:
    case EPERM: plain = "permission denied"; break;
    case EISDIR: plain = "a folder stands where a file should be"; break;
    }
    if (!plain) switch (code & 0xff) {
        case SQLITE_FULL: plain = "the disk is full"; break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: plain = "another program holds it locked"; break;
        case SQLITE_READONLY: plain = "it is read-only"; break;
        case SQLITE_CANTOPEN: plain = "it cannot be opened"; break;
        case SQLITE_PERM:
        case SQLITE_AUTH: plain = "permission denied"; break;
        case SQLITE_IOERR: plain = "the disk reported an error"; break;
        case SQLITE_NOMEM: plain = "out of memory"; break;
        }
    if (err) detail += (detail.empty() ? "" : ", ") + std::string(std::strerror(err));
    return plain ? std::string(plain) + " (" + detail + ")" : detail;
}

std::string Why(sqlite3* db, int rc) {
    int code = rc & 0xff;
    // The system's error is only fresh when the disk itself failed.
    bool fromDisk = code == SQLITE_IOERR || code == SQLITE_CANTOPEN || code == SQLITE_FULL ||
                    code == SQLITE_READONLY || code == SQLITE_PERM;
    return Why(rc, db && fromDisk ? sqlite3_system_errno(db) : 0, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
}

bool IsLock(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// Not a database, damaged, or a schema we did not make: only these move a file aside.
// Every other failure is the disk's or another program's, and passes.
bool IsCorruption(int rc) {
    int code = rc & 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_FORMAT || code == SQLITE_ERROR;
}

enum class Access { ReadWrite, ReadOnly, Immutable };
enum class Outcome { Writable, ReadOnly, Corrupt, Fault };

struct Attempt {
    Outcome outcome;
    std::string reason;
    int code = SQLITE_OK;
};

// "file://" + the absolute path with the characters that mean something in a URI escaped.
std::string Uri(const fs::path& path, Access access) {
    std::error_code ec;
    fs::path full = fs::absolute(path, ec);
    std::string out = "file://";
    for (unsigned char c : (ec ? path : full).string()) {
        if (c == '%' || c == '?' || c == '#' || c <= ' ' || c > '~') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + (access == Access::Immutable ? "?immutable=1" : "");
}

// Loads every row into the mirror. A row the game cannot have written is skipped with a
// warning and left in the table.
int ReadRows(const fs::path& path) {
    auto& s = S();
    auto warn = [&](const std::string& what) { Log::Warning("@PlayerPrefs->Open " + path.string() + " " + what); };
    sqlite3_stmt* rows = nullptr;
    int rc = sqlite3_prepare_v2(s.db, "SELECT key, kind, value FROM prefs;", -1, &rows, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
        if (sqlite3_column_type(rows, 0) != SQLITE_TEXT) {
            warn("has a row whose key is not text; skipped");
            continue;
        }
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)), sqlite3_column_bytes(rows, 0));
        int kind = sqlite3_column_type(rows, 1) == SQLITE_INTEGER ? sqlite3_column_int(rows, 1) : -1;
        int type = sqlite3_column_type(rows, 2);
        if (kind == 0 && type == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(rows, 2);
            int clamped = static_cast<int>(std::clamp<sqlite3_int64>(v, INT_MIN, INT_MAX));
            if (clamped != v)
                warn("key \"" + key + "\" holds " + std::to_string(v) + ", beyond an int; read as " +
                     std::to_string(clamped));
            s.values[key] = clamped;
        } else if (kind == 1 && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            double v = sqlite3_column_double(rows, 2);
            double clamped = std::clamp<double>(v, -FLT_MAX, FLT_MAX);
            if (clamped != v) {
                std::ostringstream what;
                what << "key \"" << key << "\" holds " << v << ", beyond a float; read as " << clamped;
                warn(what.str());
            }
            s.values[key] = static_cast<float>(clamped);
        } else if (kind == 2 && type == SQLITE_TEXT) {
            s.values[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 2)),
                                        sqlite3_column_bytes(rows, 2));
        } else {
            // The key reads as absent until the game writes it anew.
            warn("key \"" + key + "\" holds a value of an unknown kind; ignored");
        }
    }
    sqlite3_finalize(rows);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Exec(const char* sql) { return sqlite3_exec(S().db, sql, nullptr, nullptr, nullptr); }

bool HasPrefsTable() {
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(S().db, "SELECT 1 FROM sqlite_master WHERE name = 'prefs';", -1, &q, nullptr);
    bool found = q && sqlite3_step(q) == SQLITE_ROW;
    sqlite3_finalize(q);
    return found;
}

// Opens, checks and loads the database at `path`; the store keeps the connection only
// when it can write.
Attempt TryOpen(const fs::path& path, Access access, std::chrono::milliseconds patience) {
    auto& s = S();
    s.values.clear();
    int flags = SQLITE_OPEN_URI |
                (access == Access::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY);
    int rc = sqlite3_open_v2(Uri(path, access).c_str(), &s.db, flags, nullptr);
    auto fail = [&](int code, std::string reason = {}) {
        if (reason.empty()) reason = Why(s.db, code);
        Outcome outcome = IsCorruption(code) ? Outcome::Corrupt : Outcome::Fault;
        CloseDb();
        s.values.clear();
        return Attempt{outcome, reason, code};
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_busy_timeout(s.db, static_cast<int>(patience.count()));
    bool writable = access == Access::ReadWrite;
    // SQLite opens a file it may not write read-only on its own. Reading a WAL through
    // such a connection can spin for seconds on a "-shm" it may not write: the file is
    // read another way.
    if (writable && sqlite3_db_readonly(s.db, "main") != 0)
        return fail(SQLITE_READONLY, Why(SQLITE_READONLY, ::access(path.c_str(), W_OK) == 0 ? 0 : errno, ""));
    // NORMAL in WAL mode survives a crash of the game; only a power cut can lose the last
    // write. A small checkpoint interval and size limit keep the WAL from growing far
    // past the few pages the store holds.
    if (writable &&
        ((rc = Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=64; "
                    "PRAGMA journal_size_limit=262144;")) != SQLITE_OK ||
         (rc = Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                    "value NOT NULL) WITHOUT ROWID;")) != SQLITE_OK))
        return fail(rc);

    sqlite3_stmt* check = nullptr;
    if ((rc = sqlite3_prepare_v2(s.db, "PRAGMA quick_check;", -1, &check, nullptr)) != SQLITE_OK) return fail(rc);
    std::string verdict;
    if ((rc = sqlite3_step(check)) == SQLITE_ROW) verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return fail(rc);
    if (verdict != "ok") return fail(SQLITE_CORRUPT, "integrity check failed: " + verdict);

    // A file we may only read, with no table yet, simply holds nothing.
    if ((writable || HasPrefsTable()) && (rc = ReadRows(path)) != SQLITE_OK) return fail(rc);
    if (!writable) {
        CloseDb();
        return {Outcome::ReadOnly, ""};
    }
    rc = sqlite3_prepare_v2(s.db,
                            "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value;",
                            -1, &s.upsert, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "unexpected schema: " + std::string(sqlite3_errmsg(s.db)));
    // Every page in the main file from the start: on a disk that fills up later, a
    // checkpoint then only rewrites pages and never needs room that is not there.
    sqlite3_wal_checkpoint_v2(s.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    return {Outcome::Writable, ""};
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

fs::path SideFile(const fs::path& path, const char* suffix) {
    fs::path side = path;
    side += suffix;
    return side;
}

fs::path MoveAside(const fs::path& path) {
    fs::path target = SideFile(path, (".unreadable-" + Timestamp()).c_str());
    for (int n = 1; fs::exists(target); ++n)
        target = SideFile(path, (".unreadable-" + Timestamp() + "-" + std::to_string(n)).c_str());
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) return {};
    for (const char* side : {"-wal", "-shm"})
        if (fs::exists(SideFile(path, side))) fs::rename(SideFile(path, side), SideFile(target, side), ec);
    return target;
}

// True when the WAL holds frames (more than its 32-byte header) that reading the main
// file alone would miss.
bool WalMayHoldWrites(const fs::path& path) {
    std::error_code ec;
    auto wal = SideFile(path, "-wal");
    return fs::is_regular_file(wal, ec) && fs::file_size(wal, ec) > 32;
}

// The saved values of a file that cannot be opened for writing, without changing it: the
// main file alone when the WAL holds nothing, else a copy of both in a folder of our own,
// where SQLite may rebuild its index.
Attempt ReadWithoutWriting(const fs::path& path, const Attempt& fault, std::chrono::milliseconds patience) {
    // Another program may be writing: what we read could be half of it.
    if (IsLock(fault.code)) return fault;
    if (!WalMayHoldWrites(path)) return TryOpen(path, Access::Immutable, patience);
    std::string folder = (fs::temp_directory_path() / "korvel-prefs-XXXXXX").string();
    if (!::mkdtemp(folder.data()))
        return {Outcome::Fault, "no room for a copy to read (" + std::string(std::strerror(errno)) + ")"};
    fs::path copy = fs::path(folder) / PlayerPrefs::kFileName;
    std::error_code ec;
    fs::copy_file(path, copy, ec);
    if (!ec) fs::copy_file(SideFile(path, "-wal"), SideFile(copy, "-wal"), ec);
    Attempt read = ec ? Attempt{Outcome::Fault, "cannot copy it to read (" + ec.message() + ")"}
                      : TryOpen(copy, Access::ReadOnly, patience);
    fs::remove_all(folder, ec);
    return read;
}

// Writes every unsaved key in one transaction; SQLite's result code.
int WriteUnsaved() {
    auto& s = S();
    bool many = s.unsaved.size() > 1;
    int rc = SQLITE_OK;
    if (many && (rc = Exec("BEGIN IMMEDIATE;")) != SQLITE_OK) return rc;
    for (const auto& key : s.unsaved) {
        const Value& value = s.values[key];
        sqlite3_reset(s.upsert);
        sqlite3_bind_text(s.upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(s.upsert, 2, static_cast<int>(value.index()));
        if (auto* i = std::get_if<int>(&value)) sqlite3_bind_int(s.upsert, 3, *i);
        else if (auto* f = std::get_if<float>(&value)) sqlite3_bind_double(s.upsert, 3, *f);
        else {
            auto& text = std::get<std::string>(value);
            sqlite3_bind_text(s.upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        rc = sqlite3_step(s.upsert);
        sqlite3_reset(s.upsert);
        if (rc != SQLITE_DONE) break;
        rc = SQLITE_OK;
    }
    if (many && rc == SQLITE_OK) rc = Exec("COMMIT;");
    if (many && rc != SQLITE_OK) Exec("ROLLBACK;");
    return rc;
}

void SaveUnsaved(std::string_view key) {
    auto& s = S();
    int rc = WriteUnsaved();
    if ((rc & 0xff) == SQLITE_FULL) {
        // A WAL that filled the disk gives the space back once it is checkpointed.
        sqlite3_wal_checkpoint_v2(s.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        rc = WriteUnsaved();
    }
    if (rc == SQLITE_OK) {
        if (!s.saveProblem.empty())
            Log::Info("@PlayerPrefs->Set saving to " + s.path.string() + " again; " + std::to_string(s.unsaved.size()) +
                      " held-back values saved");
        s.unsaved.clear();
        s.saveProblem.clear();
        s.problemCode = SQLITE_OK;
        return;
    }
    s.saveProblem = "cannot save to " + s.path.string() + ": " + Why(s.db, rc);
    // Once per fault, not once per write.
    if ((rc & 0xff) != s.problemCode)
        Log::Error("@PlayerPrefs->Set " + s.saveProblem + "; \"" + std::string(key) +
                   "\" and every later change are kept in memory and saved with the next write that gets through");
    s.problemCode = rc & 0xff;
}

void Write(std::string_view key, Value value) {
    auto& s = S();
    s.values[std::string(key)] = std::move(value);
    if (!s.upsert) return;
    s.unsaved.insert(std::string(key));
    SaveUnsaved(key);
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

// The store plays on in memory with whatever could be read; nothing touches the file.
bool KeepInMemory(const std::string& problem, const std::string& outcome) {
    auto& s = S();
    s.saveProblem = "cannot save to " + s.path.string() + ": " + problem;
    Log::Error("@PlayerPrefs->Open " + s.saveProblem + ". " + outcome +
               "; this run's progress is kept in memory only and the file is left as it is");
    return false;
}

} // namespace

fs::path PlayerPrefs::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "korvel";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/korvel";
    return fs::current_path() / "korvel-data";
}

bool PlayerPrefs::Open(const fs::path& dataDir, std::chrono::milliseconds patience) {
    Close();
    auto& s = S();
    s.movedAside.clear();
    s.saveProblem.clear();
    s.problemCode = SQLITE_OK;
    s.path = dataDir / kFileName;
    std::error_code ec;
    if (!PrivateFile::CreateDirectories(dataDir, ec))
        return KeepInMemory("the folder cannot be made (" + ec.message() + ")", "Nothing was read");
    // Before SQLite holds them open: closing any descriptor of a file drops its locks.
    PrivateFile::Create(s.path);
    for (const char* side : {"-wal", "-shm"}) PrivateFile::Tighten(SideFile(s.path, side));

    const auto deadline = std::chrono::steady_clock::now() + patience;
    Attempt open = TryOpen(s.path, Access::ReadWrite, patience);
    while (open.outcome == Outcome::Fault && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
            std::chrono::milliseconds(100), deadline - std::chrono::steady_clock::now()));
        open = TryOpen(s.path, Access::ReadWrite, patience);
    }
    if (open.outcome == Outcome::Writable) return true;
    if (open.outcome == Outcome::Fault) {
        Attempt read = ReadWithoutWriting(s.path, open, patience);
        const std::string values = std::to_string(s.values.size()) + (s.values.size() == 1 ? " value" : " values");
        return KeepInMemory(open.reason, read.outcome == Outcome::ReadOnly
                                             ? "Read the saved progress (" + values + ")"
                                             : "The saved progress cannot be read either" +
                                                   (read.reason == open.reason ? "" : " (" + read.reason + ")") +
                                                   ", so this run starts from the beginning");
    }

    fs::path aside = MoveAside(s.path);
    if (aside.empty())
        return KeepInMemory(open.reason + ", and it cannot be moved aside", "Nothing was read");
    s.movedAside = aside;
    Log::Error("@PlayerPrefs->Open " + s.path.string() + " is unreadable (" + open.reason + "); moved it to " +
               aside.string() + " and started fresh");
    PrivateFile::Create(s.path);
    open = TryOpen(s.path, Access::ReadWrite, patience);
    if (open.outcome == Outcome::Writable) return true;
    return KeepInMemory(open.reason, "A fresh store cannot be made either");
}

void PlayerPrefs::OpenInMemory() {
    Close();
    S().movedAside.clear();
    S().saveProblem.clear();
    S().problemCode = SQLITE_OK;
}

void PlayerPrefs::Close() {
    auto& s = S();
    if (s.upsert && !s.unsaved.empty()) SaveUnsaved(*s.unsaved.begin());
    CloseDb();
    s.values.clear();
    s.unsaved.clear();
    s.path.clear();
}

bool PlayerPrefs::IsPersistent() { return S().upsert != nullptr; }
const fs::path& PlayerPrefs::DatabasePath() { return S().path; }
const fs::path& PlayerPrefs::LastMovedAside() { return S().movedAside; }
const std::string& PlayerPrefs::SaveProblem() { return S().saveProblem; }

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
