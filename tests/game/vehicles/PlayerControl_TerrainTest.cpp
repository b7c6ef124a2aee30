/*
 * Checks what happens to a racer when the ground under it changes: it may pass, lose its speed,
 * get stuck, fall, climb, finish or drill through a block. A typical test lays two segments that
 * meet at z 1, lets the racer run on the first, moves it across and then updates it, which is when
 * the entry handler for the new ground runs. Being stopped and being stuck are separate results,
 * read from the velocity and from IsBlock. Roads stay in place for the whole test, so loops that
 * lay new ones shift each case by 100 along z to keep them apart.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "game/race/BlockEffectItem.h"
#include "game/race/BlockPrefabItem.h"
#include "game/race/TrapPrefabItem.h"
#include "tests/game/vehicles/VehicleTestSupport.h"

namespace {

using vehicletest::VehicleTest;

struct PlayerControlTerrainTest : VehicleTest {
    // Runs `shape` at 5 from ordinary ground into `road` (ground at y 0), arriving at height y.
    PlayerControl* Enter(PlayerType shape, RoadType road, float y = 0.0f, float z = 0.0f,
                         PlayerControlType ctrl = PlayerControlType::Normal) {
        // The segments meet at z + 1. The racer has to be known on the first one before it is
        // moved to z + 2, or there would be no change of ground to react to.
        AddRoad(RoadType::Normal, z - 10, z + 1);
        AddRoad(road, z + 1, z + 50);
        auto* pc = Spawn(shape, {0, y, z}, "", ctrl);
        pc->StartRun(5);
        Step(pc);
        // The step before this one may have changed the speed through drive, so it is set back to
        // exactly 5 before the crossing.
        SetVelocity(pc, {0, 0, 5});
        MoveTo(pc, {0, y, z + 2});
        pc->FixedUpdate();
        return pc;
    }
};

TEST_F(PlayerControlTerrainTest, EntryHandlersStopOrStickByShape) {
    // Stop takes the speed but leaves the racer free, as with a car on a plank. Stick takes the
    // speed and also sets the block state, as with a boat on stairs. Falls sets the block state
    // but keeps the speed, and Pass does neither.
    enum Outcome { Pass, Stop, Stick, Falls };
    struct Case {
        PlayerType shape;
        RoadType road;
        Outcome outcome;
    };
    const Case cases[] = {
        {PlayerType::Boat, RoadType::UpStairs, Stick},    {PlayerType::Weeder, RoadType::UpStairs, Stick},
        {PlayerType::Player, RoadType::UpStairs, Pass},   {PlayerType::MotoCycle, RoadType::UpStairs, Pass},
        {PlayerType::Plane, RoadType::UpStairs, Pass},    {PlayerType::Canoe, RoadType::UpSteep, Stick},
        {PlayerType::Car, RoadType::UpSteep, Pass},       {PlayerType::Car, RoadType::SinglePlank, Stop},
        {PlayerType::Bike, RoadType::SinglePlank, Pass},  {PlayerType::Weeder, RoadType::SoftBridge, Stop},
        {PlayerType::MotoCycle, RoadType::Elevator, Stick}, {PlayerType::Player, RoadType::Elevator, Pass},
        {PlayerType::Plane, RoadType::Elevator, Pass},    {PlayerType::Car, RoadType::Trap, Falls},
        {PlayerType::Plane, RoadType::Trap, Pass},        {PlayerType::Car, RoadType::Cliif, Pass},
    };
    float z = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(PlayerTypeName(c.shape) + " on " + RoadTypeName(c.road));
        auto* pc = Enter(c.shape, c.road, 0.0f, z);
        z += 100.0f;
        EXPECT_EQ(pc->CurRoadType(), c.road);
        EXPECT_EQ(pc->IsBlock(), c.outcome == Stick || c.outcome == Falls);
        if (c.outcome == Stop || c.outcome == Stick)
            EXPECT_FLOAT_EQ(Velocity(pc).z, 0.0f);
        else
            EXPECT_GT(Velocity(pc).z, 4.0f); // a trap keeps the speed: the racer drops in
    }
}

TEST_F(PlayerControlTerrainTest, TheRaceKnowsWhichShapesAGroundStopsOnEntry) {
    // The need function asks this instead of running the handlers: both must agree.
    float z = 0.0f;
    for (RoadType road : {RoadType::UpStairs, RoadType::UpSteep, RoadType::SinglePlank, RoadType::SoftBridge,
                          RoadType::Elevator, RoadType::Normal, RoadType::Pool, RoadType::Cliif})
        for (int s = static_cast<int>(PlayerType::Boat); s <= static_cast<int>(PlayerType::Weeder); ++s) {
            const PlayerType shape = static_cast<PlayerType>(s);
            SCOPED_TRACE(PlayerTypeName(shape) + " on " + RoadTypeName(road));
            auto* pc = Enter(shape, road, 0.0f, z);
            z += 100.0f;
            // Comparing with exactly zero works because the racer enters at 5: one update of drive
            // or braking changes that only slightly, so a zero can only come from an entry
            // handler.
            EXPECT_EQ(Velocity(pc).z == 0.0f, PlayerControl::IsStoppedOnEntry(shape, road));
        }
}

TEST_F(PlayerControlTerrainTest, ABoatLeavingAPoolIsStuckUntilANewVehicleReplacesIt) {
    AddRoad(RoadType::Pool, -10, 1);
    AddRoad(RoadType::Normal, 1, 50);
    AddRoad(RoadType::Pool, 50, 100);
    auto* boat = Spawn(PlayerType::Boat, {0, 0, 0}, R"("_poolSpeed": 10, "_poolMaxSpeed": 10)");
    // The run starts on water, so the first step leaves the boat free, and the block state seen
    // later must come from crossing onto the road at z 1.
    boat->StartRun(5);
    Step(boat);
    EXPECT_FALSE(boat->IsBlock());
    MoveTo(boat, {0, 0, 2});
    Step(boat);
    EXPECT_TRUE(boat->IsBlock());
    // This is inside the second pool, which covers z 50 to 100. The block state is kept and is not
    // worked out again from the current ground.
    MoveTo(boat, {0, 0, 60}); // even back on water it stays stuck
    Step(boat, 3);
    EXPECT_TRUE(boat->IsBlock());
    EXPECT_FLOAT_EQ(Velocity(boat).z, 0.0f);

    // The new boat stands on the same spot with the same fields, so the different result comes
    // from the state held by the old vehicle and not from the place.
    auto* fresh = Spawn(PlayerType::Boat, {0, 0, 60}, R"("_poolSpeed": 10, "_poolMaxSpeed": 10)");
    fresh->StartRun(0);
    Step(fresh, 2);
    EXPECT_FALSE(fresh->IsBlock());
    EXPECT_GT(Velocity(fresh).z, 0.3f);
}

TEST_F(PlayerControlTerrainTest, AHullFloatsOnWhereOneWaterRunsIntoAnother) {
    struct Case {
        PlayerType shape;
        RoadType from, to;
        bool stuck;
    };
    // Pool and SwampField count as one body of water in both directions. PoolSteep does not belong
    // to it, so a canoe gets stuck there just as a boat does on a road.
    const Case cases[] = {
        {PlayerType::Canoe, RoadType::Pool, RoadType::SwampField, false},
        {PlayerType::Canoe, RoadType::SwampField, RoadType::Pool, false},
        {PlayerType::Boat, RoadType::Pool, RoadType::SwampField, false},
        {PlayerType::Boat, RoadType::SwampField, RoadType::Pool, false},
        {PlayerType::Canoe, RoadType::Pool, RoadType::PoolSteep, true},
        {PlayerType::Boat, RoadType::SwampField, RoadType::Normal, true},
        {PlayerType::Canoe, RoadType::SwampField, RoadType::Trap, true},
    };
    float z = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(PlayerTypeName(c.shape) + " from " + RoadTypeName(c.from) + " to " + RoadTypeName(c.to));
        AddRoad(c.from, z - 10, z + 1);
        AddRoad(c.to, z + 1, z + 50);
        // Both waters get a drive and a cap above the starting speed. A hull that floats on
        // therefore ends up faster than 5, while one without drive would be braked and could not
        // pass the check.
        auto* hull = Spawn(c.shape, {0, 0, z}, R"("_poolSpeed": 10, "_poolMaxSpeed": 10,
                                                 "_swampFieldSpeed": 10, "_swampFieldMaxSpeed": 10)");
        hull->StartRun(5);
        Step(hull);
        MoveTo(hull, {0, 0, z + 2});
        Step(hull);
        EXPECT_EQ(hull->IsBlock(), c.stuck);
        if (c.stuck)
            EXPECT_FLOAT_EQ(Velocity(hull).z, 0.0f);
        else
            EXPECT_GT(Velocity(hull).z, 5.0f);
        z += 100.0f;
    }
}

TEST_F(PlayerControlTerrainTest, AWingGlidingOverStairsOrAPlankPassesAndOneOnTheGroundDoesNot) {
    // A wing 0.6 above the ground counts as gliding, and one at 0.2 does not. On stairs the low
    // wing gets stuck, while on a plank it only loses its speed.
    EXPECT_FALSE(Enter(PlayerType::Wing, RoadType::UpStairs, 0.6f, 0)->IsBlock());
    auto* low = Enter(PlayerType::Wing, RoadType::UpStairs, 0.2f, 100);
    EXPECT_TRUE(low->IsBlock());
    EXPECT_FLOAT_EQ(Velocity(low).z, 0.0f);
    auto* plank = Enter(PlayerType::Wing, RoadType::SinglePlank, 0.2f, 200);
    EXPECT_FALSE(plank->IsBlock());
    EXPECT_FLOAT_EQ(Velocity(plank).z, 0.0f);
    EXPECT_GT(Velocity(Enter(PlayerType::Wing, RoadType::SinglePlank, 0.6f, 300)).z, 4.0f);
}

TEST_F(PlayerControlTerrainTest, AGlidingWingUsesTheWingPairAndCap) {
    AddRoad(RoadType::Normal, -10, 100);
    auto* pc = Spawn(PlayerType::Wing, {0, 2, 0}, R"("_wingSpeed": 5, "_wingMaxSpeed": 20)");
    pc->StartRun(0);
    EXPECT_TRUE(pc->IsWingFly());
    EXPECT_FLOAT_EQ(pc->GetMaxSpeedByRoadType(), 20.0f);
    Step(pc);
    // The two drives add up, 10 from the ground and 5 from the wing, but the caps do not: the
    // wing's 20 is used in place of the ground's own.
    EXPECT_NEAR(Velocity(pc).z, (10 + 5) * eng::Clock::kFixedDeltaTime, 1e-4f);
}

TEST_F(PlayerControlTerrainTest, AnOpponentStopsAtTheFinishAndThePlayerRollsOn) {
    // Both racers end their run and count as having finished. Only the velocity differs: the
    // opponent is set to zero and the player keeps the 5 it arrived with.
    auto* ai = Enter(PlayerType::Car, RoadType::End, 0, 0, PlayerControlType::Ai_2);
    EXPECT_EQ(ai->CtrlType(), PlayerControlType::Ai_2);
    EXPECT_TRUE(ai->IsGameWinEnd());
    EXPECT_TRUE(ai->IsGameEnd());
    EXPECT_FALSE(ai->IsRun());
    EXPECT_FLOAT_EQ(Velocity(ai).z, 0.0f);
    auto* player = Enter(PlayerType::Car, RoadType::End, 0, 100);
    EXPECT_TRUE(player->IsGameWinEnd());
    EXPECT_FALSE(player->IsRun());
    EXPECT_FLOAT_EQ(Velocity(player).z, 5.0f);
}

TEST_F(PlayerControlTerrainTest, FallingToTheTrapFloorEndsTheRaceButNeverForThePlane) {
    AddRoad(RoadType::Normal, -10, 1);
    auto* trap = AddRoad(RoadType::Trap, 1, 50);
    auto* floor = eng::GameObject::Create("Floor", trap->GetGameObject());
    floor->AddComponent<TrapPrefabItem>();
    floor->GetTransform().SetPosition({0, -3, 10});
    for (PlayerType shape : {PlayerType::Car, PlayerType::Plane}) {
        SCOPED_TRACE(PlayerTypeName(shape));
        auto* pc = Spawn(shape);
        pc->StartRun(5);
        MoveTo(pc, {0, 0, 2});
        pc->FixedUpdate();
        // Entering the trap marks the drop for the plane as well, so IsDropTrap alone does not
        // mean that the race is lost.
        EXPECT_TRUE(pc->IsDropTrap());
        EXPECT_FALSE(pc->IsGameEndInTrap());
        // The floor is at -3, so this is 0.05 above it and close enough to count as landed. No
        // update follows the move, which means the end is worked out from the current position
        // when it is asked for.
        MoveTo(pc, {0, -2.95f, 3});
        EXPECT_EQ(pc->IsGameEndInTrap(), shape != PlayerType::Plane);
        EXPECT_EQ(pc->IsGameEnd(), shape != PlayerType::Plane);
    }
}

// Adds a road with a block of three pieces for the drill to break. The pieces are listed in the
// order they were created, and each AddBlock call appends to the list: the first block holds 0 to
// 2, and a later one starts at 3. The entries are raw pointers, so those of a destroyed block must
// not be read again.
struct DrillTest : PlayerControlTerrainTest {
    std::vector<BlockEffectItem*> pieces;
    eng::GameObject* blockGo = nullptr;
    void SetUp() override {
        PlayerControlTerrainTest::SetUp();
        auto* road = AddRoad(RoadType::Normal, -10, 50);
        road->blockPoint = eng::GameObject::Create("BlockPoint", road->GetGameObject());
        // A column of two pieces at x 0 and one piece beside it.
        blockGo = AddBlock(road, {{0, 0, 5}, {0, 1, 5}, {1.5f, 0, 5}});
    }
    eng::GameObject* AddBlock(RoadPrefabItem* road, const std::vector<glm::vec3>& at) {
        auto* block = eng::GameObject::Create("Block", road->GetGameObject());
        block->GetTransform().SetPosition({0, 0, 5});
        block->AddComponent<BlockPrefabItem>()->destroyEffectAni.path = "FX/Debris";
        for (const glm::vec3& p : at) {
            auto* go = eng::GameObject::Create("Piece", block);
            go->GetTransform().SetPosition(p);
            go->AddComponent<eng::BoxCollider>()->SetSize({1, 1, 1});
            pieces.push_back(go->AddComponent<BlockEffectItem>());
        }
        return block;
    }
    // A broken piece is moved down by 10, so its height tells whether it was hit: 0 becomes -10,
    // and 1 becomes -9.
    float Y(int i) const { return pieces[static_cast<size_t>(i)]->GetTransform().Position().y; }
};

TEST_F(DrillTest, BreaksOnePieceInLinePerStep) {
    auto* drill = Spawn(PlayerType::Zuandiji, {0.2f, 0, 2});
    drill->StartRun(0);
    drill->FixedUpdate(); // front 4 is short of the block at 5
    EXPECT_FLOAT_EQ(Y(0), 0.0f);
    // The front reaches 2 ahead of the drill, so it is now at 5.5, past the block at 5. At x 0.2
    // the drill is in line with the column, which spans -0.5 to 0.5, but not with the piece
    // spanning 1 to 2.
    MoveTo(drill, {0.2f, 0, 3.5f});
    drill->FixedUpdate();
    EXPECT_FLOAT_EQ(Y(0), -10.0f);
    EXPECT_FLOAT_EQ(Y(1), 1.0f);
    EXPECT_EQ(drill->EffectCount(), 1u);
    drill->FixedUpdate();
    EXPECT_FLOAT_EQ(Y(1), -9.0f);
    drill->FixedUpdate(); // the broken ones are skipped, the one beside is out of line
    EXPECT_FLOAT_EQ(Y(2), 0.0f);
    EXPECT_EQ(drill->EffectCount(), 2u);
}

// The drill keeps the block it met from step to step; a piece switched off meanwhile, or the
// block replaced, is met as it now is.
TEST_F(DrillTest, APieceSwitchedOffOrTheBlockReplacedIsMetAsItNowIs) {
    auto* drill = Spawn(PlayerType::Zuandiji, {0.2f, 0, 3.5f});
    drill->StartRun(0);
    drill->FixedUpdate();
    ASSERT_FLOAT_EQ(Y(0), -10.0f);
    // This piece would have been next in line. Its height and the effect count both stay as they
    // were, so it is skipped and not broken unseen.
    pieces[1]->GetGameObject()->SetActive(false);
    drill->FixedUpdate();
    EXPECT_FLOAT_EQ(Y(1), 1.0f) << "switched off";
    EXPECT_EQ(drill->EffectCount(), 1u);
    auto* road = blockGo->Parent()->GetComponent<RoadPrefabItem>();
    ASSERT_NE(road, nullptr);
    eng::Destroy(blockGo);
    // The new block hangs on the same road and the drill is not moved, so only a fresh look at the
    // road's block can lead it to piece 3.
    AddBlock(road, {{0, 0, 5}});
    drill->FixedUpdate();
    EXPECT_FLOAT_EQ(Y(3), -10.0f) << "the new block's piece";
}

TEST_F(DrillTest, OnlyTheDrillBreaksAndAPieceEdgeIsNotInLine) {
    auto* car = Spawn(PlayerType::Car, {0, 0, 4});
    car->StartRun(0);
    car->FixedUpdate();
    // Piece 0 is 1 wide around x 0, so 0.5 is exactly its edge, and the edge itself does not count
    // as in line.
    auto* edge = Spawn(PlayerType::Zuandiji, {0.5f, 0, 4});
    edge->StartRun(0);
    edge->FixedUpdate();
    // Unbroken pieces are at 0 or 1, while a broken one would be at -10 or -9, so the sign is
    // enough.
    for (int i = 0; i < 3; ++i) EXPECT_GE(Y(i), 0.0f);
}

TEST_F(PlayerControlTerrainTest, AWalkerClimbsTheWallAndHopsOverTheTop) {
    AddRoad(RoadType::Normal, -10, 1);
    AddRoad(RoadType::RockClimb, 1, 50)->SetCalcHeight(3);
    auto* pc = Spawn(PlayerType::Player, {0, 0, 0}, R"("_climbSpeed": 12)");
    pc->StartRun(5);
    MoveTo(pc, {0, 0, 2});
    SetVelocity(pc, {0, 0, 5});
    pc->FixedUpdate();
    EXPECT_TRUE(pc->IsInRockClimb());
    EXPECT_FLOAT_EQ(pc->CurGravity(), 12.0f); // jumps straight to the climb value
    EXPECT_FLOAT_EQ(pc->GetMaxGravity(), 12.0f);
    EXPECT_EQ(pc->CurSkinItem()->PlayerAnimator()->CurrentState(), "StartClimbAni");
    EXPECT_FLOAT_EQ(Velocity(pc).z, 0.0f);
    MoveTo(pc, {0, 2.7f, 2.5f}); // 2.7 + a quarter of 1 is not above 3
    pc->FixedUpdate();
    EXPECT_TRUE(pc->IsInRockClimb());
    // Now 2.8 plus a quarter of 1 gives 3.05, which is above the wall's 3, so the climb ends. The
    // upward speed of 6 is replaced by a hop of 2 and not added to it.
    MoveTo(pc, {0, 2.8f, 2.5f});
    SetVelocity(pc, {0, 6, 1});
    pc->FixedUpdate();
    EXPECT_FALSE(pc->IsInRockClimb());
    EXPECT_FLOAT_EQ(Velocity(pc).y, 2.0f);
    EXPECT_EQ(pc->CurSkinItem()->PlayerAnimator()->CurrentState(), "StopClimbAni");
}

TEST_F(PlayerControlTerrainTest, AShortSegmentCrossedWithinOneStepGetsNoHandler) {
    AddRoad(RoadType::Normal, -10, 1);
    AddRoad(RoadType::UpStairs, 1, 2);
    AddRoad(RoadType::Normal, 2, 50);
    auto* pc = Spawn(PlayerType::Car);
    pc->StartRun(5);
    Step(pc);
    // The move goes from before the stairs to behind them, so no update finds the car on them. A
    // car that is updated on stairs gets stuck, so a clear block state shows that the handler did
    // not run.
    MoveTo(pc, {0, 0, 3});
    Step(pc);
    EXPECT_FALSE(pc->IsBlock());
}

} // namespace
