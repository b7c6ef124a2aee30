/*
 * Writes a known race as a replay, reads it back, and spoils copies of it one field at a time to
 * check that each is refused with a message saying why. SetUp builds the good document once per
 * test; Refusal saves a changed copy, loads it and hands back the error text. The headless game
 * supplies the tables whose hash a replay is tied to, so it has to exist before the first replay
 * is made.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/main/HeadlessGame.h"
#include "game/race/GameControl.h"
#include "game/race/Replay.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<HeadlessGame>(HeadlessGame::Options{KORVEL_ASSETS_DIR, {}, std::nullopt, 3u});
        RaceRecord record;
        record.level = 2;
        record.seed = 77;
        record.trackRandom = {{1, 2, 3, 4}};
        record.aiSpeeds[PlayerControlType::Ai_1] = 0.05f;
        record.speedRates[PlayerType::Car] = 0.1f;
        record.changes = {{10, PlayerType::Car, 0}, {40, PlayerType::Boat, 3}};
        record.finished = true;
        record.rank = 2;
        record.steps = 900;
        // These coordinates are exact in binary, so the round trip can be checked with plain
        // equality, while the speeds above are compared as floats with a tolerance.
        record.positions[PlayerControlType::Normal] = {0.0f, 1.0f, 120.5f};
        good = nlohmann::json::parse(Replay::Of(record).ToJson());
    }

    // Expects the load to fail and returns the reason, so that the caller can look for the part
    // that matters to its case.
    std::string Refusal(const nlohmann::json& doc) {
        const auto file = dir.Write("replay.json", doc.dump());
        std::string error;
        EXPECT_FALSE(Replay::Load(file, error));
        // A reverse search limited to position 0 finds the path only at the very start, which
        // makes this a prefix check.
        EXPECT_EQ(error.rfind(file.string(), 0), 0u) << "names the file: " << error;
        return error;
    }

    std::unique_ptr<HeadlessGame> game;
    test::TempDir dir;
    nlohmann::json good;
};

TEST_F(ReplayTest, AFileReadsBackAsItWasWritten) {
    std::string error;
    auto replay = Replay::Load(dir.Write("replay.json", good.dump()), error);
    ASSERT_TRUE(replay) << error;
    const RaceRecord& r = replay->record;
    EXPECT_EQ(r.level, 2);
    EXPECT_EQ(r.seed, 77u);
    EXPECT_EQ(r.trackRandom, (eng::Random::State{{1, 2, 3, 4}}));
    EXPECT_FLOAT_EQ(r.aiSpeeds.at(PlayerControlType::Ai_1), 0.05f);
    EXPECT_FLOAT_EQ(r.speedRates.at(PlayerType::Car), 0.1f);
    ASSERT_EQ(r.changes.size(), 2u);
    EXPECT_EQ(r.changes[1].step, 40);
    EXPECT_EQ(r.changes[1].playerType, PlayerType::Boat);
    EXPECT_EQ(r.changes[1].frozenFrames, 3);
    EXPECT_EQ(r.rank, 2);
    EXPECT_EQ(r.positions.at(PlayerControlType::Normal), glm::vec3(0.0f, 1.0f, 120.5f));
}

TEST_F(ReplayTest, ABrokenOrForeignFileIsRefusedSayingWhatIsWrong) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> spoil;
        const char* says;
    };
    // Values sit just past the limits where there is one: the good race ends at step 900, so a
    // change at 901 is too late, and 4294967296 is one more than a 32-bit seed can hold.
    const Case cases[] = {
        {"another version", [](auto& d) { d["version"] = 7; }, "version 7"},
        {"other tables", [](auto& d) { d["tables"] = "0123456789abcdef"; }, "other tables"},
        {"a negative seed", [](auto& d) { d["seed"] = -1; }, "seed -1"},
        {"a seed past 32 bits", [](auto& d) { d["seed"] = 4294967296ll; }, "seed 4294967296"},
        {"a seed that is text", [](auto& d) { d["seed"] = "7"; }, "seed is not a whole number"},
        {"no level", [](auto& d) { d.erase("level"); }, "\"level\" is missing"},
        {"level 0", [](auto& d) { d["level"] = 0; }, "level 0"},
        {"steps out of order", [](auto& d) { d["changes"] = {{40, "Car"}, {10, "Boat"}}; }, "before the step 40"},
        {"a step after the end", [](auto& d) { d["changes"] = {{901, "Car"}}; }, "after the race ended"},
        {"a shape that is none", [](auto& d) { d["changes"] = {{1, "Rocket"}}; }, "\"Rocket\", not a shape"},
        {"a generator of zeros", [](auto& d) { d["trackRandom"] = {0, 0, 0, 0}; }, "all zero"},
        {"no replay at all", [](auto& d) { d = nlohmann::json::object({{"level", 1}}); }, "not a Korvel replay"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case spoils its own copy, so the expected message cannot come from damage done by
        // an earlier one.
        nlohmann::json doc = good;
        c.spoil(doc);
        EXPECT_NE(Refusal(doc).find(c.says), std::string::npos);
    }
    std::string error;
    test::LogCapture log;
    // The first 80 characters leave the object without its end, so this fails as JSON before any
    // field is looked at.
    EXPECT_FALSE(Replay::Load(dir.Write("cut.json", good.dump().substr(0, 80)), error));
    EXPECT_NE(error.find("not a JSON object"), std::string::npos) << error;
    EXPECT_TRUE(log.Has("@Replay->Load", eng::LogLevel::Warning));
    EXPECT_FALSE(Replay::Load(dir.Path() / "missing.json", error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

TEST_F(ReplayTest, TheTablesHashFollowsTheOverlay) {
    const std::string shipped = Replay::TablesHash();
    test::TempDir overlay;
    overlay.Write("bundle/levelData.json", "[]");
    // The old game is destroyed first; a plain assignment would build the new one while the old
    // one still lived.
    game.reset();
    game = std::make_unique<HeadlessGame>(HeadlessGame::Options{KORVEL_ASSETS_DIR, overlay.Path(), std::nullopt, 3u});
    EXPECT_NE(Replay::TablesHash(), shipped) << "a changed table is another game";
}

} // namespace
