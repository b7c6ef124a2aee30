/*
 * Checks how a race picks the shape a computer-run racer should take and which shape it hints to
 * the player. A test builds a track and its offered shapes with Race, moves a racer with Put and
 * then questions gc. The ground a little ahead gives an ordered candidate list, the offered shapes
 * narrow it to one need, and a need that differs from the current shape becomes pending until a
 * cool-down has passed. The random generator and the main clock are global, so tests that depend
 * on them seed the one or read the time scale of the other.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/race/BlockPrefabItem.h"
#include "game/race/RoadPrefabItem.h"
#include "game/race/ShapeRaceFixture.h"
#include "game/vehicles/PlayerControl.h"

namespace {

using PT = PlayerType;
using PCT = PlayerControlType;
using List = std::vector<PlayerType>;

using AiTest = test::ShapeRaceFixture;

TEST_F(AiTest, CandidateRowsBestFirst) {
    // Segment i of the track runs from 10 i.
    Race("100,102,105,104,106,107,111,118,121,122", "2");
    // The lists are compared as vectors, so the order counts as much as the members: later steps
    // take the first candidate that the level offers.
    struct Case {
        float z;
        List expected;
    };
    // The probes sit in the middle of their segments, clear of early ranges. The last segment
    // starts at 100 but is a meadow counted from 3 before that, so 95 still reads the segment
    // before it while 98 would not.
    const Case cases[] = {
        {15, {PT::Car, PT::MotoCycle, PT::Bike, PT::Player, PT::Plane, PT::Zuandiji, PT::Snowmobile, PT::SandCar,
              PT::Weeder, PT::Wing}},
        {25, {PT::Player, PT::Plane}},
        {35, {PT::Car, PT::MotoCycle, PT::Bike, PT::Snowmobile, PT::SandCar, PT::Weeder, PT::Player}},
        {45, {PT::Plane}},
        {55, {}},
        {65, {PT::Player, PT::Car, PT::MotoCycle, PT::Bike, PT::Snowmobile, PT::SandCar, PT::Weeder, PT::Plane,
              PT::Zuandiji, PT::Wing}},
        {75, {PT::MotoCycle, PT::Bike, PT::Player, PT::Plane}},
        {85, {PT::Snowmobile, PT::Player, PT::Bike, PT::MotoCycle, PT::Car, PT::SandCar, PT::Weeder, PT::Plane,
              PT::Zuandiji, PT::Wing}},
        {95, {PT::Train, PT::Car, PT::MotoCycle, PT::Bike, PT::Player, PT::Plane, PT::Zuandiji, PT::Snowmobile,
              PT::SandCar, PT::Weeder, PT::Wing}},
        {105, {PT::Weeder, PT::Snowmobile, PT::Player, PT::Bike, PT::MotoCycle, PT::SandCar, PT::Car, PT::Plane,
               PT::Zuandiji, PT::Wing}},
    };
    PlayerControl* racer = gc->GetPlayer(PCT::Ai_1);
    for (const auto& c : cases) {
        Put(PCT::Ai_1, c.z);
        EXPECT_EQ(gc->GetChangeTypeInRoad(racer, 0.0f), c.expected) << "z " << c.z;
    }
    // 2 + 200 looks at 202, and the End segment finishes at 120, so there is no ground to take
    // candidates from.
    Put(PCT::Ai_1, 2.0f);
    EXPECT_EQ(gc->GetChangeTypeInRoad(racer, 200.0f), List{}) << "nothing beyond the track";
    EXPECT_EQ(gc->GetChangeTypeInRoad(nullptr, 0.0f), List{});
}

TEST_F(AiTest, BoatShapesOnlyOnceOverThePoolOrSwamp) {
    // Normal 10-20, Pool 20-30, SwampField 30-40.
    Race("100,101,120", "2");
    PlayerControl* racer = gc->GetPlayer(PCT::Ai_1);
    // Pool and swamp share this tail. They differ only in which of the two boat shapes comes
    // first, so the expected lists are built by putting the pair in front.
    const List dry{PT::Player, PT::Bike, PT::MotoCycle, PT::Car, PT::SandCar, PT::Plane, PT::Wing};
    List pool{PT::Boat, PT::Canoe};
    pool.insert(pool.end(), dry.begin(), dry.end());
    List swamp{PT::Canoe, PT::Boat};
    swamp.insert(swamp.end(), dry.begin(), dry.end());
    // 18.5 + 3 looks at 21.5, which is in the pool, yet the racer itself is still on Normal
    // ground. The boat shapes depend on the racer's own z, so a racer does not turn into a boat on
    // dry land.
    Put(PCT::Ai_1, 18.5f);
    EXPECT_EQ(gc->GetChangeTypeInRoad(racer, 3.0f), dry) << "still before the pool";
    Put(PCT::Ai_1, 25.0f);
    EXPECT_EQ(gc->GetChangeTypeInRoad(racer, 1.5f), pool);
    Put(PCT::Ai_1, 35.0f);
    EXPECT_EQ(gc->GetChangeTypeInRoad(racer, 1.5f), swamp);
    // The track begins at 0, so at -5 there is no segment under the racer and the pool list stays
    // empty even though Pool is asked for.
    Put(PCT::Ai_1, -5.0f);
    EXPECT_EQ(gc->GetPoolPlayerType(racer, RoadType::Pool), List{});
}

TEST_F(AiTest, ABlockAheadWantsTheDrillThenThePlaneThenTheRow) {
    struct Case {
        const char* shapes;
        PlayerType need;
    };
    // The same candidates meet four sets of offered shapes. With 7, 3 and 2 the drill is first;
    // without 7 the plane is; with 2 and 1 the car is. Shape 1 is Boat, which is no candidate
    // here, so a level with nothing else falls back to Player although it does not offer it.
    for (auto c : {Case{"7,3,2", PT::Zuandiji}, Case{"3,2", PT::Plane}, Case{"2,1", PT::Car},
                   Case{"1", PT::Player}}) {
        SCOPED_TRACE(c.shapes);
        Race("100#0", c.shapes); // Normal 10-20 with a block
        // The look-ahead from 9 reaches 10.5, so the block is seen before the racer enters its
        // segment.
        PlayerControl* racer = Put(PCT::Ai_1, 9.0f);
        const List candidates = gc->GetChangeTypeInRoad(racer, gc->GetAiCheckOffset(racer));
        // Stops the test before begin() + 3 could run past the end of a shorter list.
        ASSERT_GE(candidates.size(), 3u);
        EXPECT_EQ(List(candidates.begin(), candidates.begin() + 3), (List{PT::Zuandiji, PT::Plane, PT::Car}));
        EXPECT_EQ(gc->GetNeedChangePlayerType(racer, false), c.need);
    }
}

TEST_F(AiTest, ABlockDrilledAwayOrSwitchedOffNoLongerCounts) {
    Race("100#0", "7,2");
    PlayerControl* racer = Put(PCT::Ai_1, 9.0f);
    ASSERT_EQ(gc->GetNeedChangePlayerType(racer, false), PT::Zuandiji);
    // z 15 is the middle of the 10-20 segment that carries the block.
    RoadPrefabItem* road = gc->GetCurRoadItem(glm::vec3(0, 0, 15));
    ASSERT_TRUE(road);
    auto* block = road->GetComponentInChildren<BlockPrefabItem>();
    ASSERT_TRUE(block);
    block->GetGameObject()->SetActive(false);
    EXPECT_EQ(gc->GetNeedChangePlayerType(racer, false), PT::Car) << "an inactive block is no block";
    block->GetGameObject()->SetActive(true);
    EXPECT_EQ(gc->GetNeedChangePlayerType(racer, false), PT::Zuandiji);
    // Destroy leaves the object in the scene until the frame ends, so the decision has to tell a
    // destroyed block from a live one by itself. The check after Step covers the state once the
    // object has left.
    eng::Destroy(block->GetGameObject());
    EXPECT_EQ(gc->GetNeedChangePlayerType(racer, false), PT::Car) << "destroyed, even before the frame ends";
    runner.Step();
    EXPECT_EQ(gc->GetNeedChangePlayerType(racer, false), PT::Car);
}

TEST_F(AiTest, EndAheadOrNoGroundMeansOnFootUnlessTheTrackStepsDown) {
    Race("100", "2,6"); // Normal 10-20, End 20-30
    // 19 + 1.5 looks at 20.5, inside the End segment. At 40 there is no ground at all, and the
    // answer is the same.
    PlayerControl* racer = Put(PCT::Ai_1, 19.0f);
    EXPECT_EQ(gc->GetNeedChangePlayerType(racer, false), PT::Player) << "even where the level has no Player";
    Put(PCT::Ai_1, 40.0f);
    EXPECT_EQ(gc->GetNeedChangePlayerType(racer, false), PT::Player);
    EXPECT_EQ(gc->GetNeedChangePlayerType(nullptr, false), PT::None);

    // The step belongs to the segment the racer stands on, and it outranks the ground ahead: at 19
    // the End segment alone would give Player. Without Wing among the offered shapes the usual
    // choice returns, as the last case shows.
    Race("100-2", "2,6"); // the End segment lies 2 lower
    racer = Put(PCT::Ai_1, 19.0f);
    EXPECT_EQ(gc->GetNeedChangePlayerType(racer, false), PT::Wing);
    Put(PCT::Ai_1, 12.0f);
    EXPECT_EQ(gc->GetNeedChangePlayerType(racer, false), PT::Wing) << "whatever lies ahead";
    Race("100-2", "2,1");
    EXPECT_EQ(gc->GetNeedChangePlayerType(Put(PCT::Ai_1, 12.0f), false), PT::Car) << "no Wing offered";
}

TEST_F(AiTest, AShapeTheGroundUnderTheRacerWouldStopWaitsUntilTheRacerIsOffIt) {
    // The racer's own z decides the ground under it; the need looks 1.5 ahead (2 for the car).
    struct Case {
        // Two grounds decide a row: the one under z and the one at z plus the look-ahead. In the
        // first row 26 + 1.5 = 27.5 is already meadow, which wants the weeder, but 26 is still
        // rope bridge, where a weeder would stop, so the motorcycle stays. At 28 both points are
        // meadow and the weeder comes at once.
        const char* road;
        PlayerType shape;
        float z;
        PlayerType need;
    };
    // Normal 10-20, then the second segment 20-30 (a meadow from 27), then the third.
    const Case cases[] = {
        {"100,117,122", PT::MotoCycle, 26.0f, PT::MotoCycle}, // the weeder would stand on the rope bridge
        {"100,117,122", PT::MotoCycle, 28.0f, PT::Weeder},    // on the meadow's early range
        {"100,117,122", PT::Weeder, 26.0f, PT::MotoCycle},    // a weeder already stopped there gets out
        {"100,111,100", PT::MotoCycle, 29.0f, PT::MotoCycle}, // no car on the plank's last metre
        {"100,102,100", PT::Player, 29.0f, PT::Player},       // nor on the stairs' top step
        {"100,100,102", PT::Car, 29.0f, PT::Player},          // the walker for the stairs ahead at once
        {"100,101,100", PT::Boat, 29.0f, PT::Car},            // off the water ahead of time, as before
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.road) + " " + PlayerTypeName(c.shape) + " at " + std::to_string(c.z));
        // The racer starts in the row's shape because the current shape matters twice: it sets the
        // look-ahead, and it is the one kept while the wanted shape has to wait. For the car row,
        // 29 + 2 = 31 is on the stairs.
        Race(c.road, "2,4,11,13,1", {{PCT::Normal, PT::Player}, {PCT::Ai_1, c.shape}});
        PlayerControl* racer = Put(PCT::Ai_1, c.z);
        ASSERT_EQ(racer->GetPlayerType(), c.shape);
        EXPECT_EQ(gc->GetNeedChangePlayerType(racer, false), c.need);
    }
}

TEST_F(AiTest, AWingHighAboveTheGroundKeepsGliding) {
    Race("101", "1,6", {{PCT::Normal, PT::Player}, {PCT::Ai_1, PT::Wing}, {PCT::Ai_2, PT::Car}});
    // The third argument is the height. At 1.5 the wing is kept although the pool below offers
    // Boat, and at 0.5 the ground decides again, so the limit lies between the two.
    PlayerControl* wing = Put(PCT::Ai_1, 15.0f, 1.5f);
    ASSERT_EQ(wing->GetPlayerType(), PT::Wing);
    EXPECT_FLOAT_EQ(gc->GetAiCheckOffset(wing), 1.5f);
    EXPECT_FLOAT_EQ(gc->GetAiCheckOffset(gc->GetPlayer(PCT::Ai_2)), 2.0f);
    EXPECT_FLOAT_EQ(gc->GetAiCheckOffset(nullptr), 0.0f);
    EXPECT_EQ(gc->GetNeedChangePlayerType(wing, false), PT::Wing);
    Put(PCT::Ai_1, 15.0f, 0.5f);
    EXPECT_EQ(gc->GetNeedChangePlayerType(wing, false), PT::Boat) << "low over the pool";
}

TEST_F(AiTest, TheOffBestPathWithFewCandidates) {
    struct Case {
        const char* roadInfo;
        PlayerType need;
    };
    // UpStairs (Player, Plane) and Cliif (Plane) in a level of Car and Plane.
    for (auto c : {Case{"102", PT::Plane}, Case{"104", PT::Plane}}) {
        SCOPED_TRACE(c.roadInfo);
        Race(c.roadInfo, "2,3");
        PlayerControl* racer = Put(PCT::Ai_1, 9.0f);
        EXPECT_EQ(gc->GetNeedChangePlayerType(racer, false), c.need);
        // Of the candidates only Plane is offered in both rows, so the off-best path has no second
        // shape to give and returns the best one. Twenty seeds show that the draw has no influence
        // on this.
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            eng::Random::InitState(seed);
            EXPECT_EQ(gc->GetNeedChangePlayerType(racer, true), c.need);
        }
    }
}

TEST_F(AiTest, TheOffBestPathNeverGivesTheBestAndReachesEveryOtherOfferedShape) {
    // Offers Car, MotoCycle, Bike, Player and Boat in codes 2, 11, 5, 4 and 1. Boat never turns up
    // below, because being offered is not enough: a shape must also be a candidate for the ground.
    Race("100", "2,11,5,4,1");
    PlayerControl* racer = Put(PCT::Ai_1, 12.0f);
    EXPECT_EQ(gc->GetNeedChangePlayerType(racer, false), PT::Car);
    std::set<PlayerType> seen;
    // Draws often enough that a reachable shape is all but certain to appear at least once.
    for (int i = 0; i < 300; ++i) seen.insert(gc->GetNeedChangePlayerType(racer, true));
    EXPECT_EQ(seen, (std::set<PlayerType>{PT::MotoCycle, PT::Bike, PT::Player}));
}

TEST_F(AiTest, OnlyTheEarlyStageCanRollAndEveryStageDraws) {
    Race("100", "2");
    int early = 0;
    for (int i = 0; i < 1000; ++i) {
        early += gc->IsChangeValidPlayerType(AiProcessState::EarlyStage);
        EXPECT_FALSE(gc->IsChangeValidPlayerType(AiProcessState::MetaPhase));
        EXPECT_FALSE(gc->IsChangeValidPlayerType(AiProcessState::LaterStage));
    }
    // 1000 rolls at 20 in 100 average 200 with a standard deviation of about 13, so the bounds lie
    // some six deviations out and do not fail by chance.
    EXPECT_GT(early, 120) << "earlyRate 20 of 100 for level 1";
    EXPECT_LT(early, 280);
    // Starting twice from seed 5, the next number after a late-stage call equals the one after a
    // single Range draw. So a stage that can never roll true still uses up one draw, and the
    // random sequence does not depend on the stage.
    eng::Random::InitState(5);
    gc->IsChangeValidPlayerType(AiProcessState::LaterStage);
    const uint32_t after = eng::Random::NextU32();
    eng::Random::InitState(5);
    eng::Random::Range(0, GameControl::AI_CHANGE_RATE);
    EXPECT_EQ(eng::Random::NextU32(), after);

    // An empty list holds no rate for the level, and then no stage rolls true, the early one
    // included. It is written before Race so that the new race is built with it.
    overlay.Write("bundle/aiChangeData.json", "[]");
    Race("100", "2");
    for (int i = 0; i < 200; ++i)
        for (auto stage : {AiProcessState::EarlyStage, AiProcessState::MetaPhase, AiProcessState::LaterStage})
            EXPECT_FALSE(gc->IsChangeValidPlayerType(stage));
}

TEST_F(AiTest, StageByTheShareOfTheTrackBehind) {
    Race("100,100,100", "2"); // End at 40
    ASSERT_FLOAT_EQ(gc->EndRoadPos().z, 40.0f);
    PlayerControl* racer = gc->GetPlayer(PCT::Ai_1);
    struct Case {
        float z;
        AiProcessState stage;
    };
    // The limits are 0.4 and 0.7 of the way to the End segment, and each limit belongs to the
    // later stage: 16 / 40 = 0.4 is MetaPhase and 28 / 40 = 0.7 is LaterStage. Positions before
    // the track or past its end fall into the first and last stage.
    for (auto c : {Case{-1.0f, AiProcessState::EarlyStage}, Case{15.9f, AiProcessState::EarlyStage},
                   Case{16.0f, AiProcessState::MetaPhase}, Case{27.9f, AiProcessState::MetaPhase},
                   Case{28.0f, AiProcessState::LaterStage}, Case{60.0f, AiProcessState::LaterStage}}) {
        Put(PCT::Ai_1, c.z);
        EXPECT_EQ(gc->CalcAiProcessState(racer), c.stage) << c.z;
    }
    EXPECT_EQ(gc->CalcAiProcessState(nullptr), AiProcessState::EarlyStage);
}

TEST_F(AiTest, ARightShapeIsKeptNearThePlayerOrEarlyButNotFarAheadLate) {
    // End at 50: the late stage starts at 35. On Normal ground with Player and Plane the
    // need is Player, the shape every racer starts with.
    Race("100,100,100,100", "4,3");
    Put(PCT::Normal, 36.0f);
    PlayerControl* racer = Put(PCT::Ai_1, 41.0f);
    ASSERT_EQ(gc->CalcAiProcessState(racer), AiProcessState::LaterStage);
    // The decision may involve a draw, so one call would prove little; a hundred calls without a
    // pending shape show that the shape is really kept.
    for (int i = 0; i < 100; ++i) gc->CalcWaitChangeRoadType(racer);
    EXPECT_EQ(racer->WaitChangePlayerType(), PT::None) << "5 ahead: inside the keep window";

    Put(PCT::Ai_1, 46.0f);
    // Stops at the first pending shape. The current Player shape is right for the ground, so the
    // change can only go to Plane, the other offered candidate.
    for (int i = 0; i < 100 && racer->WaitChangePlayerType() == PT::None; ++i) gc->CalcWaitChangeRoadType(racer);
    EXPECT_EQ(racer->WaitChangePlayerType(), PT::Plane) << "10 ahead: another offered candidate";
    EXPECT_TRUE(racer->IsTriggerCoolDown());

    Put(PCT::Normal, 2.0f);
    // Uses another racer, since the first already has a pending shape. It is 12 ahead, more than
    // the 10 that led to a change late in the race.
    racer = Put(PCT::Ai_2, 14.0f);
    ASSERT_EQ(gc->CalcAiProcessState(racer), AiProcessState::EarlyStage);
    for (int i = 0; i < 200; ++i) gc->CalcWaitChangeRoadType(racer);
    EXPECT_EQ(racer->WaitChangePlayerType(), PT::None) << "early: far ahead, still kept";
}

TEST_F(AiTest, APendingShapeIsCarriedOutAfterTheCoolDownOnlyIfTheGroundStillFits) {
    Race("100", "2,3");
    gc->StartGame();
    WaitWall(1.1); // past the new vehicles' own cool-down
    PlayerControl* ai1 = gc->GetPlayer(PCT::Ai_1);
    // Setting a pending shape starts the cool-down anew, which is why the call right after it does
    // nothing even though the vehicle's own cool-down has passed.
    ai1->SetWaitChangePlayerType(PT::Car, false);
    gc->ProcessAiChange(PCT::Ai_1, ai1);
    EXPECT_EQ(ai1->ChangePlayerType(), PT::None) << "cooling down";
    EXPECT_EQ(ai1->WaitChangePlayerType(), PT::Car);
    WaitWall(1.1);
    gc->ProcessAiChange(PCT::Ai_1, ai1);
    EXPECT_EQ(ai1->ChangePlayerType(), PT::Car);
    ai1->SetWaitChangePlayerType(PT::Plane, false);
    WaitWall(1.1);
    gc->ProcessAiChange(PCT::Ai_1, ai1);
    EXPECT_EQ(ai1->ChangePlayerType(), PT::Car) << "nothing while a change is under way";

    // A boat does not fit the start segment: dropped, and a new decision made at once.
    PlayerControl* ai2 = gc->GetPlayer(PCT::Ai_2);
    // The fit is tested again when the pending shape is due, because the racer may have moved to
    // other ground since the decision. The replacement is only pending and has its own cool-down
    // to wait for.
    ai2->SetWaitChangePlayerType(PT::Boat, false);
    WaitWall(1.1);
    gc->ProcessAiChange(PCT::Ai_2, ai2);
    EXPECT_EQ(ai2->ChangePlayerType(), PT::None);
    const PlayerType pending = ai2->WaitChangePlayerType();
    EXPECT_TRUE(pending == PT::Car || pending == PT::Plane) << static_cast<int>(pending);
    // Passes if the call returns: a racer slot can be empty.
    gc->ProcessAiChange(PCT::Ai_2, nullptr);
}

TEST_F(AiTest, TheWingTutorialFreezesUntilAnyChangeAndNeverAgain) {
    Race("100-2", "2,6"); // the racer stands where the track steps down
    gc->StartGame();
    PlayerControl* player = Put(PCT::Normal, 12.0f);
    gc->ProcessChangeGuide(player);
    EXPECT_EQ(player->ChangeGuidePlayerType(), PT::Wing);
    EXPECT_EQ(guides, List{PT::Wing});
    EXPECT_EQ(eng::Clock::Main().timeScale(), 0.0f);
    gc->ProcessChangeGuide(player);
    EXPECT_EQ(guides, List{PT::Wing}) << "shown once";

    // Takes Car, not the hinted Wing, to show that any accepted change ends the freeze and marks
    // the tutorial as done.
    gc->ChangePlayerToOther(PCT::Normal, PT::Car);
    EXPECT_EQ(eng::Clock::Main().timeScale(), 1.0f);
    EXPECT_TRUE(KorvelModel::inst().HasGuideWing());
    gc->OnDestroyEventComplete(PCT::Normal);
    // Fetched again because the completed event puts a new vehicle in the slot; the old pointer
    // must not be used after it.
    player = gc->GetPlayer(PCT::Normal);
    ASSERT_EQ(player->GetPlayerType(), PT::Car);
    EXPECT_EQ(player->ChangeGuidePlayerType(), PT::None);
    gc->ProcessChangeGuide(player);
    EXPECT_EQ(player->ChangeGuidePlayerType(), PT::None) << "the tutorial is done";
    EXPECT_EQ(eng::Clock::Main().timeScale(), 1.0f);
    EXPECT_EQ(guides, List{PT::Wing});
}

TEST_F(AiTest, AStuckPlayerIsPointedAtTheNeedUntilTheNeedMoves) {
    Race("100,101", "2,1"); // Normal 10-20, Pool 20-30
    gc->StartGame();
    PlayerControl* player = gc->GetPlayer(PCT::Normal);
    gc->ProcessChangeGuide(player);
    EXPECT_TRUE(guides.empty()) << "moving, so no hint yet";
    // The hint needs about five seconds without progress. Unlike the wing tutorial it leaves the
    // time scale at 1.
    WaitWall(5.1);
    gc->ProcessChangeGuide(player);
    EXPECT_EQ(player->ChangeGuidePlayerType(), PT::Car);
    EXPECT_EQ(guides, List{PT::Car});
    EXPECT_EQ(eng::Clock::Main().timeScale(), 1.0f);
    // At 25 the racer is over the pool, where Car is no longer the need, so the hint is withdrawn
    // and listeners are told so with None.
    Put(PCT::Normal, 25.0f);
    gc->ProcessChangeGuide(player);
    EXPECT_EQ(player->ChangeGuidePlayerType(), PT::None);
    EXPECT_EQ(guides, (List{PT::Car, PT::None}));

    gc->ChangePlayerToOther(PCT::Normal, PT::Car);
    gc->ProcessChangeGuide(player);
    EXPECT_EQ(guides.size(), 2u) << "nothing new while changing";
}

TEST_F(AiTest, TheWingTutorialDoneBeforeMeansNoFreeze) {
    Race("100-2", "2,6");
    // Marks the tutorial as done before the first guide call, so standing on the step down at 12
    // neither shows the wing hint nor stops the clock.
    KorvelModel::inst().UpdateGuideWing();
    PlayerControl* player = Put(PCT::Normal, 12.0f);
    gc->ProcessChangeGuide(player);
    EXPECT_EQ(player->ChangeGuidePlayerType(), PT::None);
    EXPECT_EQ(eng::Clock::Main().timeScale(), 1.0f);
}

} // namespace
