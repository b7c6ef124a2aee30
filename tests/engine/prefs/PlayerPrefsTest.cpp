#include <gtest/gtest.h>

#include <sqlite3.h>

#include "engine/prefs/PlayerPrefs.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using eng::PlayerPrefs;

namespace {

struct PlayerPrefsTest : ::testing::Test {
    test::TempDir dir;
    void TearDown() override { PlayerPrefs::OpenInMemory(); }
    std::string Sql(const std::string& query) {
        sqlite3* db = nullptr;
        sqlite3_open((dir.Path() / PlayerPrefs::kFileName).c_str(), &db);
        std::string out;
        sqlite3_exec(
            db, query.c_str(),
            [](void* o, int n, char** v, char**) {
                for (int i = 0; i < n; ++i) *static_cast<std::string*>(o) += std::string(v[i] ? v[i] : "NULL") + "|";
                return 0;
            },
            &out, nullptr);
        sqlite3_close(db);
        return out;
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
    const std::string garbage(4096, 'x');
    dir.Write(PlayerPrefs::kFileName, garbage);
    test::LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir.Path()));
    EXPECT_TRUE(PlayerPrefs::IsPersistent());
    auto aside = PlayerPrefs::LastMovedAside();
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(test::ReadFile(aside), garbage);
    EXPECT_TRUE(log.Has(aside.string(), eng::LogLevel::Error)) << log.All();
    PlayerPrefs::SetInt("level", 2);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dir.Path()));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 2);
    EXPECT_TRUE(PlayerPrefs::LastMovedAside().empty());
}

TEST_F(PlayerPrefsTest, ARowOfUnknownKindReadsAsAbsentAndIsLeftAlone) {
    ASSERT_TRUE(PlayerPrefs::Open(dir.Path()));
    PlayerPrefs::Close();
    Sql("INSERT INTO prefs VALUES('coin', 9, 'junk');");
    test::LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir.Path()));
    EXPECT_FALSE(PlayerPrefs::HasKey("coin"));
    EXPECT_TRUE(log.Has("\"coin\"", eng::LogLevel::Warning));
    EXPECT_EQ(Sql("SELECT value FROM prefs WHERE key='coin';"), "junk|");
}

TEST_F(PlayerPrefsTest, DefaultDataDirFollowsXdg) {
    const char* old = std::getenv("XDG_DATA_HOME");
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(PlayerPrefs::DefaultDataDir(), std::filesystem::path("/tmp/xdg-test/korvel"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(PlayerPrefs::DefaultDataDir().filename(), "korvel");
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

} // namespace
