/*
 * Checks that edits to data files in an overlay folder rebuild the waiting race once they settle,
 * and that broken edits leave it as it was. The fixture opens the race screen over a temporary
 * overlay; the tests write files there and pass times to Tick by hand. A change needs at least two
 * ticks: one notices it, and a later one takes it if the file has not changed in between. The
 * outcome is read from Tick's result, the live track and the problem panel.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scene/SceneManager.h"
#include "game/main/HeadlessGame.h"
#include "game/main/LiveReload.h"
#include "game/progress/KorvelModel.h"
#include "game/race/GameControl.h"
#include "game/race/RoadPrefabItem.h"
#include "game/ui/windows/DataProblemPanel.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

// The race screen over level 1, with an overlay folder the test writes into.
struct LiveReloadTest : ::testing::Test {
    // Declared before the game, so the folder is still there when the game is destroyed; members
    // go in reverse order.
    test::TempDir overlay;
    std::unique_ptr<HeadlessGame> game;
    json levels;

    void SetUp() override {
        levels = json::parse(test::ReadFile(std::filesystem::path(KORVEL_ASSETS_DIR) / "bundle/levelData.json"));
        game = std::make_unique<HeadlessGame>(HeadlessGame::Options{KORVEL_ASSETS_DIR, overlay.Path(), std::nullopt, 5, {}});
        // Chosen before the screen opens, so that the race it sets up is on the level WriteLevel1
        // changes.
        KorvelModel::inst().SetLevel(1);
        ASSERT_TRUE(game->OpenRaceScreen());
        game->Runner().RunFrames(5);
        ASSERT_NE(GameControl::inst(), nullptr);
    }
    void TearDown() override { game.reset(); }

    void WriteLevel1(const std::string& roadInfo) {
        // Starts from the shipped table each time, so edits do not pile up and the other levels
        // stay in the written file.
        json changed = levels;
        changed["1"]["roadInfo"] = roadInfo;
        overlay.Write("bundle/levelData.json", changed.dump(1));
    }
    static size_t Segments() { return GameControl::inst()->RoadItems().size(); }
    static glm::vec3 Camera() {
        return eng::SceneManager::Main().FindRoot(GameControl::MAIN_CAMERA_NAME)->GetTransform().Position();
    }
};

TEST_F(LiveReloadTest, ASettledChangeOfATableRebuildsTheRaceWithTheCameraWhereItWas) {
    // Made before the write, so the untouched folder is what later ticks are compared with.
    LiveReload watch(overlay.Path());
    const size_t before = Segments();
    EXPECT_FALSE(watch.Tick(0.0)) << "nothing changed yet";

    WriteLevel1("3,2,3");
    EXPECT_FALSE(watch.Tick(1.0)) << "a change is only taken once it holds still";
    // Read right before the tick that rebuilds, with no frame run in between, so the positions can
    // be compared exactly.
    const glm::vec3 camera = Camera();
    auto result = watch.Tick(1.5);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->rebuilt);
    EXPECT_TRUE(result->problems.empty());
    EXPECT_EQ(result->changed, std::vector<std::string>{"bundle/levelData.json"});
    EXPECT_EQ(Segments(), 3u + 2u) << "three segments between the start and the end; before: " << before;
    EXPECT_EQ(KorvelModel::inst().GetCurLevelData()->roadInfo, "3,2,3");
    EXPECT_EQ(Camera(), camera);
    EXPECT_FALSE(DataProblemPanel::IsShown());

    // The race that follows plays the new track.
    game->Runner().RunFrames(20);
    EXPECT_EQ(Segments(), 5u);
    EXPECT_FALSE(watch.Tick(3.0)) << "taken once";
}

TEST_F(LiveReloadTest, AFileCaughtHalfWrittenIsReadAgainWhenItSettles) {
    LiveReload watch(overlay.Path());
    WriteLevel1("3,2,3");
    // The whole file is written only to get its exact text back. It is cut to half before a tick
    // can see it.
    const std::string whole = test::ReadFile(overlay.Path() / "bundle/levelData.json");
    overlay.Write("bundle/levelData.json", whole.substr(0, whole.size() / 2));
    EXPECT_FALSE(watch.Tick(1.0));
    // The editor writes the rest before the next poll.
    overlay.Write("bundle/levelData.json", whole);
    EXPECT_FALSE(watch.Tick(1.5)) << "it changed since the last poll: not settled";
    // The first tick to find what the one before it found: 1.0 saw the half, 1.5 the whole, and
    // 2.0 the whole again.
    auto result = watch.Tick(2.0);
    ASSERT_TRUE(result);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(result->problems.empty()) << result->problems.front().Text();
    EXPECT_EQ(watch.Reloads(), 1) << "the half-written file was never checked";
    EXPECT_EQ(Segments(), 5u);
}

// A broken table or template: the problems on the panel, the race and the tables as they were.
TEST_F(LiveReloadTest, ABrokenChangeKeepsTheOldDataAndShowsTheProblems) {
    struct Case {
        const char* file;
        std::string text;
        const char* reported;
    };
    json badLevels = levels;
    badLevels["1"]["roadInfo"] = "3,x,3";
    // A value that parses as JSON but is no segment number, a table cut off, and a template cut
    // off. Only the first can be reported down to its row and key, as the other two do not parse.
    const Case cases[] = {
        {"bundle/levelData.json", badLevels.dump(), "bundle/levelData row \"1\" key \"roadInfo\""},
        {"bundle/levelData.json", "{\"1\": ", "bundle/levelData"},
        {"Prefabs/Players/Car.json", "{\"objects\": [", "Prefabs/Players/Car"},
    };
    double now = 0.0;
    LiveReload watch(overlay.Path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const size_t segments = Segments();
        const std::string roadInfo = KorvelModel::inst().GetCurLevelData()->roadInfo;
        overlay.Write(c.file, c.text);
        // The time moves on before each tick: 1 and 2 for the first case, 3 and 4 for the second,
        // 5 and 6 for the third, then 7 and 8 after the mending.
        watch.Tick(now += 1.0);
        auto result = watch.Tick(now += 1.0);
        ASSERT_TRUE(result);
        // A broken change still counts as taken: there is a result, but it carries problems
        // instead of a rebuild.
        EXPECT_FALSE(result->rebuilt);
        ASSERT_FALSE(result->problems.empty());
        EXPECT_EQ(Segments(), segments);
        EXPECT_EQ(KorvelModel::inst().GetCurLevelData()->roadInfo, roadInfo);
        EXPECT_TRUE(DataProblemPanel::IsShown());
        EXPECT_NE(DataProblemPanel::Text().find(c.reported), std::string::npos) << DataProblemPanel::Text();
        // Removed so that the next case's problems come from its own file alone. After the last
        // case this removal is itself the change that mends the data.
        std::filesystem::remove(overlay.Path() / c.file);
    }
    // Mended: the panel goes and the race is set up again.
    watch.Tick(now += 1.0);
    auto result = watch.Tick(now += 1.0);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->rebuilt);
    EXPECT_FALSE(DataProblemPanel::IsShown());
    game->Runner().RunFrames(20);
    EXPECT_EQ(GameControl::inst()->GameState(), GameProcessState::WaitStart);
}

} // namespace
