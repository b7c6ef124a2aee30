/*
 * Runs PlayerPrefs against real SQLite files in a temporary folder and checks that progress is
 * neither lost nor overwritten when the disk, the file or its rows misbehave. The store is static,
 * so a test goes through Open, setters and Close, and TearDown switches it back to memory. Sql
 * looks at the same file through a separate connection, which shows what has reached the disk and
 * not what the store holds in memory. FaultVfs makes the disk fail on demand, and LogCapture
 * catches what the store says about it.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

#include <functional>

#include "engine/prefs/PlayerPrefs.h"
#include "support/FaultVfs.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using eng::PlayerPrefs;

namespace {

namespace fs = std::filesystem;
// Passed to Open where it is expected to fail, so that the test does not sit out a longer wait.
constexpr std::chrono::milliseconds kShortPatience{50};

// The nine permission bits, or -1 if the file cannot be read, which equals no expected mode.
int Mode(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

struct PlayerPrefsTest : ::testing::Test {
    test::TempDir dir;
    // Runs before dir is destroyed, so the store no longer uses the folder when it is deleted.
    void TearDown() override { PlayerPrefs::OpenInMemory(); }
    fs::path Db() const { return dir.Path() / PlayerPrefs::kFileName; }
    // Runs a query on its own connection and joins the columns with a "|" after each, with nothing
    // between rows: two rows of key and value read "coin|50|level|4|". Errors are not reported; a
    // failed query just adds no text. SQLite creates a missing database, which some tests use to
    // lay out a file before the store sees it.
    std::string Sql(const std::string& query) {
        sqlite3* db = nullptr;
        sqlite3_open(Db().c_str(), &db);
        std::string out;
        sqlite3_exec(
            db, query.c_str(),
            [](void* o, int n, char** v, char**) {
                // SQLite passes a null pointer for NULL, and a std::string must not be built from
                // one.
                for (int i = 0; i < n; ++i) *static_cast<std::string*>(o) += std::string(v[i] ? v[i] : "NULL") + "|";
                return 0;
            },
            &out, nullptr);
        sqlite3_close(db);
        return out;
    }
    // A store as the game leaves it: level 7, 300 coins, closed cleanly.
    void SaveProgress() {
        ASSERT_TRUE(PlayerPrefs::Open(dir.Path()));
        PlayerPrefs::SetInt("level", 7);
        PlayerPrefs::SetInt("coin", 300);
        PlayerPrefs::Close();
    }
    // Nothing but what the game wrote, under its own name.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(dir.Path())) names.push_back(e.path().filename().string());
        // A directory is listed in no particular order.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(PlayerPrefsTest, ValuesSurviveAReopenWithTheirKinds) {
    ASSERT_TRUE(PlayerPrefs::Open(dir.Path()));
    PlayerPrefs::SetInt("level", 12);
    PlayerPrefs::SetFloat("accumulate_paid", 0.25f);
    PlayerPrefs::SetString("speed_upgrade", R"({"Car":2})");
    PlayerPrefs::SetInt("level", 13); // one row per key, the last write wins
    PlayerPrefs::Close();

    ASSERT_TRUE(PlayerPrefs::Open(dir.Path()));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 13);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("accumulate_paid"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("speed_upgrade"), R"({"Car":2})");
    EXPECT_EQ(PlayerPrefs::KindOf("level"), PlayerPrefs::Kind::Int);
    EXPECT_FALSE(PlayerPrefs::HasKey("coin"));
    EXPECT_EQ(PlayerPrefs::GetInt("coin", 7), 7);
    EXPECT_EQ(Sql("SELECT count(*) FROM prefs WHERE key='level';"), "1|");
    // WAL mode is recorded in the database file, so another connection sees it too.
    EXPECT_EQ(Sql("PRAGMA journal_mode;"), "wal|");
}

TEST_F(PlayerPrefsTest, WritesReachTheFileBeforeTheSetterReturns) {
    ASSERT_TRUE(PlayerPrefs::Open(dir.Path()));
    PlayerPrefs::SetInt("coin", 40);
    // A second connection, as another process would see it, while ours is still open.
    EXPECT_EQ(Sql("SELECT value FROM prefs WHERE key='coin';"), "40|");
}

TEST_F(PlayerPrefsTest, ReadingWithTheWrongKindWarnsAndGivesTheDefault) {
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::SetString("level", "twelve");
    test::LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("level", 1), 1);
    EXPECT_TRUE(log.Has("\"level\"", eng::LogLevel::Warning)) << log.All();
    EXPECT_EQ(PlayerPrefs::GetString("level"), "twelve") << "the stored text is kept";
}

TEST_F(PlayerPrefsTest, ACorruptDatabaseIsMovedAsideNeverDeleted) {
    // One page of bytes without the SQLite header, so the file is no database at all.
    const std::string garbage(4096, 'x');
    dir.Write(PlayerPrefs::kFileName, garbage);
    test::LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir.Path()));
    EXPECT_TRUE(PlayerPrefs::IsPersistent());
    auto aside = PlayerPrefs::LastMovedAside();
    ASSERT_FALSE(aside.empty());
    // The moved file keeps its contents byte for byte, and the log names its path so the player
    // can find it.
    EXPECT_EQ(test::ReadFile(aside), garbage);
    EXPECT_TRUE(log.Has(aside.string(), eng::LogLevel::Error)) << log.All();
    PlayerPrefs::SetInt("level", 2);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dir.Path()));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 2);
    // Tells of the latest Open only: a clean one clears it.
    EXPECT_TRUE(PlayerPrefs::LastMovedAside().empty());
}

TEST_F(PlayerPrefsTest, ARowOfUnknownKindReadsAsAbsentAndIsLeftAlone) {
    ASSERT_TRUE(PlayerPrefs::Open(dir.Path()));
    PlayerPrefs::Close();
    // Kind 9 is none the store knows. The row goes in while the store is closed, since rows are
    // judged on opening.
    Sql("INSERT INTO prefs VALUES('coin', 9, 'junk');");
    test::LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir.Path()));
    EXPECT_FALSE(PlayerPrefs::HasKey("coin"));
    EXPECT_TRUE(log.Has("\"coin\"", eng::LogLevel::Warning));
    EXPECT_EQ(Sql("SELECT value FROM prefs WHERE key='coin';"), "junk|");
}

// The fault passes: the next launch without it finds every value where it was.
TEST_F(PlayerPrefsTest, ATemporaryFaultKeepsTheSaveWhereItIsAndPlaysOnInMemory) {
    // One way for the disk to fail. fault sets it up, through the vfs or outside it, and in the
    // second case fills undo with the way back. plainWords must turn up in both SaveProblem and
    // the log. savedValuesRead tells whether the old values can still be read while saving is
    // impossible.
    struct Case {
        const char* name;
        std::function<void(test::FaultVfs&, std::function<void()>& undo)> fault;
        const char* plainWords;
        bool savedValuesRead;
    };
    // Declared outside the cases because the fault opens it and undo, run later, closes it.
    sqlite3* other = nullptr;
    const Case cases[] = {
        {"full disk", [](test::FaultVfs& vfs, auto&) { vfs.SetFreeBytes(0); }, "the disk is full", true},
        {"read-only disk", [](test::FaultVfs& vfs, auto&) { vfs.SetReadOnly(true); }, "read-only", true},
        {"no permission", [](test::FaultVfs& vfs, auto&) { vfs.DenyOpen(PlayerPrefs::kFileName); }, "permission denied",
         false},
        {"a folder in place of the WAL",
         [&](test::FaultVfs&, auto& undo) {
             // A clean close removes the WAL, so its name is free for a folder. The values are all
             // in the main file by then and stay readable.
             fs::create_directory(Db().string() + "-wal");
             undo = [&] { fs::remove(Db().string() + "-wal"); };
         },
         "a folder stands where a file should be", true},
        {"another program holds the lock",
         [&](test::FaultVfs&, auto& undo) {
             sqlite3_open(Db().c_str(), &other);
             // Exclusive locking mode keeps readers out as well as writers, so the saved level
             // cannot be read and the default 1 comes back.
             sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
             undo = [&] { sqlite3_close(other); };
         },
         "locked", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the folder too; Open in SaveProgress makes it again, so no case sees the files
        // of the one before.
        fs::remove_all(dir.Path());
        SaveProgress();
        const std::string before = test::ReadFile(Db());
        {
            // The block bounds the fault: the vfs is gone before the file is compared and opened
            // again.
            test::FaultVfs vfs;
            std::function<void()> undo = [] {};
            c.fault(vfs, undo);
            test::LogCapture log;
            EXPECT_FALSE(PlayerPrefs::Open(dir.Path(), kShortPatience));
            EXPECT_FALSE(PlayerPrefs::IsPersistent());
            // A fault of the surroundings must not be taken for corruption, or a good save would
            // be moved away.
            EXPECT_TRUE(PlayerPrefs::LastMovedAside().empty());
            EXPECT_NE(PlayerPrefs::SaveProblem().find(c.plainWords), std::string::npos) << PlayerPrefs::SaveProblem();
            EXPECT_TRUE(log.Has("cannot save to " + Db().string(), eng::LogLevel::Error)) << log.All();
            EXPECT_TRUE(log.Has(c.plainWords, eng::LogLevel::Error));
            EXPECT_EQ(PlayerPrefs::GetInt("level", 1), c.savedValuesRead ? 7 : 1);
            PlayerPrefs::SetInt("level", 8); // played on in memory
            EXPECT_EQ(PlayerPrefs::GetInt("level"), 8);
            // Closed while the fault still holds, because a close tries held-back changes again
            // and the 8 must not reach the file.
            PlayerPrefs::Close();
            undo();
        }
        EXPECT_EQ(test::ReadFile(Db()), before) << "the file is left as it is";
        ASSERT_TRUE(PlayerPrefs::Open(dir.Path()));
        // The saved 7, not the 8 that was set in memory.
        EXPECT_EQ(PlayerPrefs::GetInt("level"), 7);
        EXPECT_EQ(PlayerPrefs::GetInt("coin"), 300);
        PlayerPrefs::Close();
        // No WAL, no shared-memory file and no moved-aside copy is left behind.
        EXPECT_EQ(Files(), std::vector<std::string>{PlayerPrefs::kFileName});
    }
}

TEST_F(PlayerPrefsTest, AReadOnlyDiskAfterACrashStillGivesTheLatestProgress) {
    // The copy is taken before Close, since a clean close would write the WAL into the main file
    // and delete it.
    test::TempDir crashed;
    ASSERT_TRUE(PlayerPrefs::Open(dir.Path()));
    PlayerPrefs::SetInt("level", 9);
    // The files as a crash leaves them: the last writes only in the WAL.
    for (const char* file : {"prefs.db", "prefs.db-wal", "prefs.db-shm"}) fs::copy_file(dir.Path() / file, crashed.Path() / file);
    PlayerPrefs::Close();
    const std::string wal = test::ReadFile(crashed.Path() / "prefs.db-wal");
    // A WAL header alone is 32 bytes; anything longer holds written pages.
    ASSERT_GT(wal.size(), 32u);

    test::FaultVfs vfs;
    vfs.SetReadOnly(true);
    // False means it cannot save; the values are read all the same, the last write in the WAL
    // included.
    EXPECT_FALSE(PlayerPrefs::Open(crashed.Path(), kShortPatience));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 9);
    EXPECT_EQ(test::ReadFile(crashed.Path() / "prefs.db-wal"), wal);
}

TEST_F(PlayerPrefsTest, ChangesHeldBackByAFullDiskAreSavedWithTheNextWriteThatGetsThrough) {
    test::FaultVfs vfs;
    ASSERT_TRUE(PlayerPrefs::Open(dir.Path()));
    vfs.SetFreeBytes(0); // and the WAL empty, as every open leaves it
    test::LogCapture log;
    for (int coin = 10; coin <= 50; coin += 10) PlayerPrefs::SetInt("coin", coin);
    PlayerPrefs::SetString("speed_upgrade", R"({"Car":1})");
    EXPECT_NE(PlayerPrefs::SaveProblem().find("the disk is full"), std::string::npos);
    EXPECT_EQ(log.Count("the disk is full", eng::LogLevel::Error), 1) << "said once, not at every write";
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 50);
    // The store answers 50 from memory while the file has no coin row at all.
    EXPECT_EQ(Sql("SELECT count(*) FROM prefs WHERE key='coin';"), "0|");

    vfs.SetFreeBytes(-1); // space freed
    // A write to one key carries the others with it: coin arrives with its last value, 50, and
    // speed_upgrade comes along.
    PlayerPrefs::SetInt("level", 4);
    EXPECT_EQ(PlayerPrefs::SaveProblem(), "");
    EXPECT_TRUE(log.Has("again", eng::LogLevel::Info)) << log.All();
    EXPECT_EQ(Sql("SELECT key, value FROM prefs ORDER BY key;"), R"(coin|50|level|4|speed_upgrade|{"Car":1}|)");
}

TEST_F(PlayerPrefsTest, AWalThatFillsTheDiskGivesItsRoomBackToTheNextWrite) {
    test::FaultVfs vfs;
    ASSERT_TRUE(PlayerPrefs::Open(dir.Path()));
    // Twenty writes make the WAL grow while there is still space.
    for (int level = 1; level <= 20; ++level) PlayerPrefs::SetInt("level", level);
    vfs.SetFreeBytes(0);
    // The disk gives no more room, so these writes have to fit into what the files already occupy.
    // In the test before, the WAL was empty and the same fault held the changes back.
    for (int coin = 1; coin <= 20; ++coin) PlayerPrefs::SetInt("coin", coin);
    EXPECT_EQ(PlayerPrefs::SaveProblem(), "");
    EXPECT_EQ(Sql("SELECT value FROM prefs WHERE key='coin';"), "20|");
}

TEST_F(PlayerPrefsTest, ACloseGivesHeldBackChangesOneMoreTry) {
    test::FaultVfs vfs;
    ASSERT_TRUE(PlayerPrefs::Open(dir.Path()));
    vfs.SetFreeBytes(0);
    PlayerPrefs::SetInt("coin", 90);
    // No setter runs after the space returns, so Close alone can bring the 90 to the file.
    vfs.SetFreeBytes(-1);
    PlayerPrefs::Close();
    EXPECT_EQ(Sql("SELECT value FROM prefs WHERE key='coin';"), "90|");
}

TEST_F(PlayerPrefsTest, AFolderThatCannotBeMadeLeavesTheStoreInMemoryAndSaysWhy) {
    dir.Write("file", "x");
    test::LogCapture log;
    // "file" is a regular file, so no folder can be made beneath it.
    EXPECT_FALSE(PlayerPrefs::Open(dir.Path() / "file" / "korvel", kShortPatience));
    EXPECT_NE(PlayerPrefs::SaveProblem().find("the folder cannot be made"), std::string::npos);
    PlayerPrefs::SetInt("level", 2);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 2);
}

TEST_F(PlayerPrefsTest, TheStoreAndItsFolderAreThePlayersAlone) {
    // The umask belongs to the whole process; the destructor restores it even when an ASSERT
    // leaves the test early. Under 022 new files would usually be 0644 and folders 0755, so the
    // tighter modes checked below have to come from the store.
    struct Umask {
        mode_t old = ::umask(022); // what most desktops have
        ~Umask() { ::umask(old); }
    } umask;
    const fs::path data = dir.Path() / "share" / "korvel";
    ASSERT_TRUE(PlayerPrefs::Open(data));
    PlayerPrefs::SetInt("level", 2);
    // Parent folders that Open had to make are closed to others too, not just the last one.
    EXPECT_EQ(Mode(dir.Path() / "share"), 0700);
    EXPECT_EQ(Mode(data), 0700);
    // Checked before Close, because the WAL and shared-memory files go away with a clean close.
    for (const char* file : {"prefs.db", "prefs.db-wal", "prefs.db-shm"}) EXPECT_EQ(Mode(data / file), 0600) << file;
    PlayerPrefs::Close();

    // A store from before, readable by everyone, is tightened when it is opened.
    fs::permissions(data / PlayerPrefs::kFileName, fs::perms(0644));
    ASSERT_TRUE(PlayerPrefs::Open(data));
    EXPECT_EQ(Mode(data / PlayerPrefs::kFileName), 0600);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 2);
}

TEST_F(PlayerPrefsTest, RowsTheGameCannotHaveWrittenAreSkippedWithAWarning) {
    // A table of someone else's making: the key may be NULL or a blob.
    Sql("CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER, value);"
        "INSERT INTO prefs VALUES (NULL, 0, 5), (x'6b6579', 0, 5), ('coin', NULL, 5), ('level', 0, 3),"
        "  ('big', 0, 1099511627776), ('tiny', 0, -1099511627776), ('huge', 1, 1e39), ('name', 2, 'Ann');");
    test::LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir.Path()));
    // The NULL key and the blob key. SQLite lets a TEXT PRIMARY KEY be NULL and does not turn a
    // blob into text.
    EXPECT_EQ(log.Count("whose key is not text; skipped", eng::LogLevel::Warning), 2) << log.All();
    EXPECT_TRUE(log.Has("\"coin\" holds a value of an unknown kind", eng::LogLevel::Warning));
    EXPECT_FALSE(PlayerPrefs::HasKey("coin"));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
    // Numbers out of range are clamped, not wrapped: 1099511627776 is 2 to the 40th, which cut to
    // 32 bits would read as 0. Likewise 1e39 is above the largest float, about 3.4e38.
    EXPECT_EQ(PlayerPrefs::GetInt("big"), INT_MAX);
    EXPECT_EQ(PlayerPrefs::GetInt("tiny"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetFloat("huge"), FLT_MAX);
    for (const char* key : {"\"big\"", "\"tiny\"", "\"huge\""}) EXPECT_TRUE(log.Has(key, eng::LogLevel::Warning)) << key;
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ann");
    EXPECT_TRUE(PlayerPrefs::LastMovedAside().empty());
    PlayerPrefs::SetInt("level", 4);
    PlayerPrefs::Close();
    // All eight rows from the start: level was updated in place, and the skipped ones were not
    // deleted.
    EXPECT_EQ(Sql("SELECT count(*) FROM prefs;"), "8|") << "the odd rows are left alone";
}

TEST_F(PlayerPrefsTest, ATableOfAnotherShapeIsMovedAsideAsCorrupt) {
    // In turn: no kind column, a key that is not the primary key and so could repeat, and a view,
    // which cannot be written like a table.
    for (const char* schema : {"CREATE TABLE prefs (key TEXT PRIMARY KEY, value);",
                               "CREATE TABLE prefs (key TEXT, kind INTEGER, value);",
                               "CREATE TABLE t (x); CREATE VIEW prefs AS SELECT 'a' AS key, 0 AS kind, 1 AS value;"}) {
        SCOPED_TRACE(schema);
        fs::remove_all(dir.Path());
        // SQLite creates a missing file but not a missing folder, and Sql runs before Open here.
        fs::create_directories(dir.Path());
        Sql(schema);
        test::LogCapture log;
        ASSERT_TRUE(PlayerPrefs::Open(dir.Path()));
        ASSERT_FALSE(PlayerPrefs::LastMovedAside().empty());
        EXPECT_TRUE(log.Has("moved it to", eng::LogLevel::Error)) << log.All();
        PlayerPrefs::SetInt("level", 2);
        PlayerPrefs::Close();
        // The fresh file made in place of the old one must itself pass the check of its shape.
        ASSERT_TRUE(PlayerPrefs::Open(dir.Path()));
        EXPECT_EQ(PlayerPrefs::GetInt("level"), 2);
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsTest, DefaultDataDirFollowsXdg) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied at once, since changing the variable may invalidate the pointer from getenv.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(PlayerPrefs::DefaultDataDir(), std::filesystem::path("/tmp/xdg-test/korvel"));
    unsetenv("XDG_DATA_HOME");
    // Without the variable the path depends on the user's home, so only its last part can be
    // checked.
    EXPECT_EQ(PlayerPrefs::DefaultDataDir().filename(), "korvel");
    // If it was not set before, the unsetenv above has already restored that.
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

} // namespace
