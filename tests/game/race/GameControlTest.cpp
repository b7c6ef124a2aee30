/*
 * Runs whole races frame by frame and checks GameControl from set-up to the finish: states, ranks,
 * the delayed finish, reset and speed upgrades. Tests mostly skip the driving and put a racer
 * straight into a segment, then let frames run until the game notices. Results come back through
 * the message listeners, the log and the public getters. The last test builds levels with a bad
 * playerInfo and expects no race at all.
 */
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/app/Message.h"
#include "game/app/MsgType.h"
#include "game/progress/KorvelModel.h"
#include "game/race/RaceEvents.h"
#include "game/race/RaceFixture.h"
#include "game/vehicles/PlayerControl.h"
#include "support/LogCapture.h"

namespace {

using test::RaceFixture;

// Start 0-10, Trap 10-20, Normal 20-30, End 30-40; racers stand at z 2.
struct GameControlTest : RaceFixture {
    void SetUp() override {
        RaceFixture::SetUp();
        WriteLevel("10,1");
        Build();
        Message::AddListener(RaceEvent::SHOW_FINISH,
                             [this](const std::any& won) { shownWon.push_back(std::any_cast<bool>(won)); });
        Message::AddListener(MsgType::PLAYER_IN_END, [this](const std::any&) { ++inEnd; });
    }
    void Put(PlayerControlType ctrl, glm::vec3 pos) { gc->GetPlayer(ctrl)->GetTransform().SetPosition(pos); }
    // z 35 is the middle of the End segment, 30 to 40.
    void Finish(PlayerControlType ctrl) { Put(ctrl, {0.0f, 0.0f, 35.0f}); }

    std::vector<bool> shownWon;
    int inEnd = 0;
};

TEST_F(GameControlTest, SetUpMakesFourRacersOnFootAtTheirMarkers) {
    EXPECT_EQ(GameControl::inst(), gc);
    EXPECT_EQ(gc->GameState(), GameProcessState::WaitStart);
    int i = 0;
    for (auto ctrl : {PlayerControlType::Normal, PlayerControlType::Ai_1, PlayerControlType::Ai_2,
                      PlayerControlType::Ai_3}) {
        auto* racer = gc->GetPlayer(ctrl);
        ASSERT_NE(racer, nullptr);
        EXPECT_EQ(racer->GetPlayerType(), PlayerType::Player);
        EXPECT_EQ(racer->GetGameObject()->Parent(), race);
        // The race object's first four children are the start markers, in the order of the list
        // above.
        EXPECT_EQ(gc->GetPlayerPos(ctrl), race->Child(i++)->GetTransform().Position());
    }
    // Max is no racer, so it gets the zero vector.
    EXPECT_EQ(gc->GetPlayerPos(PlayerControlType::Max), glm::vec3(0.0f));
}

TEST_F(GameControlTest, StartGameOnlyOnce) {
    gc->StartGame();
    EXPECT_EQ(gc->GameState(), GameProcessState::Start);
    const uint32_t next = eng::Random::NextU32();
    gc->StartGame();
    EXPECT_EQ(gc->GameState(), GameProcessState::Start);
    eng::Random::InitState(7);
    EXPECT_EQ(eng::Random::NextU32(), next) << "seeded from the override, and not reseeded by the second call";
}

TEST_F(GameControlTest, AWinShowsTheFinishOneSecondLaterWithRankOne) {
    test::LogCapture log;
    gc->StartGame();
    runner.RunFrames(3);
    Finish(PlayerControlType::Normal);
    ASSERT_TRUE(runner.RunUntil([&] { return gc->GameState() == GameProcessState::End; }, 10));
    EXPECT_EQ(inEnd, 1);
    EXPECT_TRUE(shownWon.empty());
    runner.RunSeconds(0.5);
    EXPECT_TRUE(shownWon.empty()) << "not before one second";
    // 0.5 + 0.7 = 1.2 seconds after the end was seen, past the one-second delay.
    runner.RunSeconds(0.7);
    ASSERT_EQ(shownWon, std::vector<bool>{true});
    EXPECT_TRUE(log.Has("@GameControl->OnDelayShowFinish rank 1, won")) << log.All();
    EXPECT_TRUE(log.Has("Sound/finish_v"));
    EXPECT_FALSE(gc->GetPlayer(PlayerControlType::Normal)->IsRun());
    // Long enough for a second finish to show, had one been scheduled.
    runner.RunSeconds(2.0);
    EXPECT_EQ(shownWon.size(), 1u) << "the finish opens once";
}

TEST_F(GameControlTest, RanksCountTheOpponentsAlreadyHome) {
    test::LogCapture log;
    gc->StartGame();
    runner.RunFrames(2);
    // Ai_2 stays behind: the rank depends on how many are home, not on which ones.
    Finish(PlayerControlType::Ai_1);
    Finish(PlayerControlType::Ai_3);
    runner.RunFrames(3);
    EXPECT_EQ(gc->GameState(), GameProcessState::Start) << "only the player ends the race";
    Finish(PlayerControlType::Normal);
    runner.RunSeconds(1.5);
    // Two opponents home before the player make rank 2 + 1 = 3, and only rank one wins in these
    // tests.
    EXPECT_EQ(gc->GetOtherPlayerEndCnt(), 2);
    ASSERT_EQ(shownWon, std::vector<bool>{false});
    EXPECT_TRUE(log.Has("rank 3, lost")) << log.All();
    EXPECT_TRUE(log.Has("Sound/finish_l"));
}

TEST_F(GameControlTest, ATrapEndsTheRaceWithRankFive) {
    test::LogCapture log;
    gc->StartGame();
    runner.RunFrames(2);
    // z 15 lies in the Trap segment, 10 to 20, and y -3 puts the racer below the ground.
    Put(PlayerControlType::Normal, {-3.0f, -3.0f, 15.0f});
    runner.RunSeconds(1.5);
    EXPECT_EQ(gc->GameState(), GameProcessState::End);
    ASSERT_EQ(shownWon, std::vector<bool>{false});
    // Four racers can only finish first to fourth, so five marks a player who did not get home.
    EXPECT_TRUE(log.Has("rank 5, lost")) << log.All();
}

TEST_F(GameControlTest, ResetRebuildsTheSameLevelWithTheCameraBackFirst) {
    auto* oldPlayer = gc->GetPlayer(PlayerControlType::Normal);
    const size_t segments = gc->RoadItems().size();
    // Moved far off on purpose: a follow offset measured from here would leave the camera
    // somewhere else at the end.
    camera->GetTransform().SetPosition({4.0f, 40.0f, 60.0f});
    gc->ResetGame();
    runner.Step();
    EXPECT_EQ(gc->GameState(), GameProcessState::WaitStart);
    EXPECT_EQ(gc->RoadItems().size(), segments);
    ASSERT_NE(gc->GetPlayer(PlayerControlType::Normal), nullptr);
    // Only the addresses are compared; the old racer may be gone by now and must not be read.
    EXPECT_NE(gc->GetPlayer(PlayerControlType::Normal), oldPlayer);
    // Gives the camera time to settle behind the new player before its position is read.
    runner.RunFrames(40);
    const glm::vec3 cam = camera->GetTransform().Position();
    EXPECT_NEAR(cam.y, 5.0f, 1e-3f) << "the offset was taken from the restored camera";
    EXPECT_NEAR(cam.z, -8.0f, 1e-3f);
}

TEST_F(GameControlTest, AResetDuringTheFinishDelayCancelsTheOldFinish) {
    gc->StartGame();
    runner.RunFrames(2);
    Finish(PlayerControlType::Normal);
    // Five frames reach the End state but stay well inside the one-second delay, so the finish is
    // still pending when the reset comes.
    runner.RunFrames(5);
    ASSERT_EQ(gc->GameState(), GameProcessState::End);
    gc->ResetGame();
    // Twice the delay, so a finish that survived the reset would have shown.
    runner.RunSeconds(2.0);
    EXPECT_TRUE(shownWon.empty());
}

TEST_F(GameControlTest, SpeedUpgradeForAnotherShapeChangesNothing) {
    auto* player = gc->GetPlayer(PlayerControlType::Normal);
    const float rate = player->SpeedRate();
    // The racer is on foot, so an upgrade of the car must leave its rate alone; the next call
    // names its own shape and is applied as 1 plus the model's rate.
    gc->UpdateCurPlayerSpeedRate(PlayerType::Car);
    EXPECT_FLOAT_EQ(player->SpeedRate(), rate);
    gc->UpdateCurPlayerSpeedRate(PlayerType::Player);
    EXPECT_FLOAT_EQ(player->SpeedRate(), 1.0f + KorvelModel::inst().GetPlayerSpeedRate(PlayerType::Player));
}

// Levels 1 to 4 of the overlay offer no shape in four ways.
struct BadPlayerInfoTest : RaceFixture {};

TEST_F(BadPlayerInfoTest, SetUpFailsOnceNamingTheLevelAndTheField) {
    const std::string cases[] = {
        "level 1 playerInfo \"\" is empty",
        "level 2 playerInfo \"2,x\" is not a list of integers",
        "level 3 playerInfo \"\" is empty",
        "level 4 playerInfo \"2,99\" names 99, which is not a vehicle shape",
    };
    for (int level = 1; level <= 4; ++level) {
        const std::string& expected = cases[level - 1];
        SCOPED_TRACE(expected);
        // All four levels run inside one test, so each pass clears the previous scene and model
        // itself, and sets the level before Build reads it.
        eng::SceneManager::Main().UnloadAll();
        eng::Resources::SetRoots(KORVEL_TEST_DATA "/race", KORVEL_TEST_DATA "/race/badPlayerInfo");
        KorvelModel::ResetInstance();
        KorvelModel::inst().SetLevel(level);
        test::LogCapture log;
        Build();
        // Starting and running on must neither bring the race to life nor repeat the error.
        gc->StartGame();
        runner.RunFrames(100);
        // One message in total, so the expected text and "the race is not set up" must stand in
        // the same error.
        EXPECT_EQ(log.CountAtLeast(eng::LogLevel::Warning), 1) << log.All();
        EXPECT_EQ(log.Count(expected, eng::LogLevel::Error), 1) << log.All();
        EXPECT_TRUE(log.Has("the race is not set up", eng::LogLevel::Error));
        EXPECT_TRUE(gc->RoadItems().empty());
        EXPECT_EQ(gc->GetPlayer(PlayerControlType::Normal), nullptr);
        EXPECT_TRUE(gc->GetAllPlayerTypeList().empty());
        EXPECT_EQ(gc->GameState(), GameProcessState::WaitStart);
    }
}

} // namespace
