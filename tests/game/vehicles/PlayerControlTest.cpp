#include <gtest/gtest.h>

#include "game/race/RoadPrefabItem.h"
#include "tests/game/vehicles/VehicleTestSupport.h"

namespace {

using vehicletest::VehicleTest;
constexpr float kStep = eng::Clock::kFixedDeltaTime;

struct PlayerControlTest : VehicleTest {};

TEST_F(PlayerControlTest, DriveFollowsTheTerrainsPairAndTheWayDownIsRiddenOnMomentum) {
    struct Case {
        RoadType road;
        float startVz;
        float expectedVz; // after one step
    };
    // The template drives 10 on ordinary ground, 5 in the pool, nothing on planks. Nothing
    // drives a racer down stairs or a ramp, unless it stands there: then nothing else would.
    const Case cases[] = {
        {RoadType::Normal, 0, 10 * kStep},
        {RoadType::Train, 0, 10 * kStep},
        {RoadType::Pool, 0, 5 * kStep},
        {RoadType::SinglePlank, 0, 0.0f},
        {RoadType::End, 0, 0.0f},
        {RoadType::DownStairs, 5, 5},
        {RoadType::DownStairs, 0, 10 * kStep},
        {RoadType::DownSteep, 5, 5},
        {RoadType::DownSteep, 0, 10 * kStep},
    };
    float z = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(RoadTypeName(c.road) + " from " + std::to_string(c.startVz));
        AddRoad(c.road, z - 10, z + 10);
        auto* pc = Spawn(PlayerType::Player, {0, 0, z}, R"("_poolSpeed": 5, "_poolMaxSpeed": 8)");
        ASSERT_NE(pc, nullptr);
        pc->StartRun(c.startVz);
        Step(pc);
        EXPECT_NEAR(Velocity(pc).z, c.expectedVz, 1e-4f);
        z += 100.0f;
    }
}

TEST_F(PlayerControlTest, WithoutDriveMomentumIsBrakedFivePercentAboveTheCap) {
    AddRoad(RoadType::Pool, -10, 100);
    auto* pc = Spawn(PlayerType::Player);
    pc->StartRun(8);
    Step(pc);
    EXPECT_NEAR(Velocity(pc).z, 8 * 0.95f, 1e-4f);
    Step(pc);
    EXPECT_NEAR(Velocity(pc).z, 8 * 0.95f * 0.95f, 1e-4f);
}

TEST_F(PlayerControlTest, DriveStopsAtTheRatedCapAndTheBrakeUsesThePlainCap) {
    AddRoad(RoadType::Normal, -10, 1000);
    auto* pc = Spawn(PlayerType::Player);
    pc->AddPlayerSpeedRate(0.2f);
    pc->AddPlayerSpeedRate(0.1f); // replaces, does not add up
    EXPECT_FLOAT_EQ(pc->SpeedRate(), 1.1f);
    pc->StartRun(10.4f);
    Step(pc); // below 11: driven, and not yet braked (10.4 is within 0.5 of the cap)
    EXPECT_NEAR(Velocity(pc).z, 10.4f + 10 * kStep, 1e-4f);
    SetVelocity(pc, {0, 0, 10.8f});
    Step(pc); // driven and braked in the same step
    EXPECT_NEAR(Velocity(pc).z, 10.8f * 0.95f + 10 * kStep, 1e-3f);
    SetVelocity(pc, {0, 0, 11.2f});
    Step(pc); // at the rated cap: only braked
    EXPECT_NEAR(Velocity(pc).z, 11.2f * 0.95f, 1e-3f);
}

TEST_F(PlayerControlTest, AStuckRacerGetsNoDriveAndFullWorldGravityOnTop) {
    AddRoad(RoadType::Normal, -10, 1);
    AddRoad(RoadType::UpStairs, 1, 100);
    auto* pc = Spawn(PlayerType::Car);
    pc->StartRun(5);
    MoveTo(pc, {0, 0, 2});
    Step(pc);
    ASSERT_TRUE(pc->IsBlock());
    EXPECT_FLOAT_EQ(pc->GetBlockStateGravity(), -9.81f);
    EXPECT_FLOAT_EQ(pc->GetNormalRoadGravity(), 0.0f);
    EXPECT_FLOAT_EQ(pc->GetMaxGravity(), -9.81f);
    Step(pc, 5);
    EXPECT_FLOAT_EQ(Velocity(pc).z, 0.0f);
    EXPECT_LT(Velocity(pc).y, 0.0f);
}

TEST_F(PlayerControlTest, ARolledOverRacerIsZeroedWhereverADriveApplies) {
    AddRoad(RoadType::Normal, -10, 5);
    AddRoad(RoadType::Pool, 5, 100); // no drive here: the flipped racer keeps its speed
    auto* pc = Spawn(PlayerType::Player, {0, 0, 0}, "", PlayerControlType::Normal,
                     glm::angleAxis(glm::radians(180.0f), glm::vec3(1, 0, 0)));
    ASSERT_TRUE(pc->IsRollOver());
    pc->StartRun(6);
    Step(pc);
    EXPECT_FLOAT_EQ(Velocity(pc).z, 0.0f);
    MoveTo(pc, {0, 0, 6});
    SetVelocity(pc, {0, 0, 0.4f});
    Step(pc);
    EXPECT_GT(Velocity(pc).z, 0.3f);
}

TEST_F(PlayerControlTest, StartRunKeepsOrSetsTheForwardSpeed) {
    AddRoad(RoadType::Normal, -10, 100);
    auto* pc = Spawn(PlayerType::Player);
    SetVelocity(pc, {1, 3, 2});
    pc->StartRun(0);
    EXPECT_EQ(Velocity(pc), glm::vec3(1, 3, 2));
    EXPECT_TRUE(pc->IsRun());
    EXPECT_FLOAT_EQ(pc->CurGravity(), -9.81f);
    pc->StartRun(8);
    EXPECT_EQ(Velocity(pc), glm::vec3(0, 3, 8));
    pc->StopRun();
    EXPECT_EQ(Velocity(pc), glm::vec3(0.0f));
    EXPECT_FALSE(pc->IsRun());
    const glm::vec3 before = pc->GetTransform().Position();
    Step(pc, 3); // a stopped racer's step does nothing
    EXPECT_EQ(pc->GetTransform().Position(), before);
}

TEST_F(PlayerControlTest, GravityJumpsToTheSlopeValueAndRampsByHalfBackOnGround) {
    AddRoad(RoadType::UpSteep, -10, 1);
    AddRoad(RoadType::Normal, 1, 100);
    auto* pc = Spawn(PlayerType::Player);
    pc->StartRun(0);
    Step(pc);
    EXPECT_FLOAT_EQ(pc->CurGravity(), -1.0f);
    MoveTo(pc, {0, 0, 2});
    for (int i = 1; i <= 4; ++i) {
        const float vyBefore = Velocity(pc).y;
        Step(pc);
        EXPECT_FLOAT_EQ(pc->CurGravity(), -1.0f - 0.5f * static_cast<float>(i));
        // The gravity applied in this step is the one before the walk.
        EXPECT_NEAR(Velocity(pc).y - vyBefore, (-1.0f - 0.5f * static_cast<float>(i - 1)) * kStep, 1e-4f);
    }
    Step(pc, 60);
    EXPECT_FLOAT_EQ(pc->CurGravity(), PlayerControl::EXTRA_ADD_GRAVITY);
}

TEST_F(PlayerControlTest, WingGravityIsHalvedOnSlopesAndDividedOnGround) {
    AddRoad(RoadType::UpStairs, -10, 100, -5); // far below: the wing glides over, so it is not stuck
    auto* pc = Spawn(PlayerType::Wing, {0, 0, 0}, R"("_wingGravityParam": 4)");
    pc->StartRun(0);
    Step(pc);
    EXPECT_FLOAT_EQ(pc->GetUpSteepGravity(), -9.81f);
    EXPECT_FLOAT_EQ(pc->CurGravity(), -9.81f * 0.5f - 0.5f); // set to half, then walked towards the target
    auto* ground = Spawn(PlayerType::Wing, {0, 0, 200}, R"("_wingGravityParam": 4)");
    EXPECT_FLOAT_EQ(ground->GetNormalRoadGravity(), -9.81f / 4);
}

TEST_F(PlayerControlTest, ThePlaneClimbsHoldsAndSinksByHeight) {
    auto* normal = AddRoad(RoadType::Normal, 0, 10, 0, 1);   // exit point at y 1
    auto* bridge = AddRoad(RoadType::Bridge, 10, 20, 0, 0);  // with an obstacle 2 high
    auto* step = AddRoad(RoadType::Cliif, 20, 30, 0, 0);     // with a height step of 2
    auto* down = AddRoad(RoadType::Cliif, 30, 40, 0, 0);     // a negative step counts as 0
    auto* block = eng::GameObject::Create("Block", bridge->GetGameObject());
    auto* collider = block->AddComponent<eng::BoxCollider>();
    collider->SetSize({4, 2, 4});
    bridge->blockCollider = collider;
    step->SetCalcHeight(2);
    down->SetCalcHeight(-3);
    (void)normal;
    const std::string fields = R"("_upSpeed": 6, "_upHeight": 3)";
    struct Case {
        const char* what;
        glm::vec3 pos;
        float expected;
    };
    const Case cases[] = {
        {"below exit + up height climbs", {0, 3.9f, 5}, 6.0f * 1.5f},
        {"above it holds", {0, 4.1f, 5}, 0.0f},
        {"far above normal ground sinks", {0, 13.6f, 5}, -9.81f},
        {"obstacle height adds", {0, 4.9f, 15}, 6.0f * 1.5f},
        {"far above a bridge holds", {0, 30.0f, 15}, 0.0f},
        {"positive step adds", {0, 4.9f, 25}, 6.0f * 1.5f},
        {"negative step ignored", {0, 3.1f, 35}, 0.0f},
        {"no segment holds", {0, 0.0f, 50}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* pc = Spawn(PlayerType::Plane, c.pos, fields);
        pc->AddPlayerSpeedRate(0.5f);
        EXPECT_FLOAT_EQ(pc->GetPlaneUpGravity(), c.expected);
        EXPECT_FLOAT_EQ(pc->GetNormalRoadGravity(), 0.0f); // the plane has no ground gravity
    }
}

TEST_F(PlayerControlTest, APlaneHoldingHeightFliesLevel) {
    AddRoad(RoadType::Normal, -10, 100);
    auto* pc = Spawn(PlayerType::Plane, {0, 5, 0}, R"("_upSpeed": 6, "_upHeight": 3)");
    pc->StartRun(4);
    SetVelocity(pc, {0, 2, 4});
    pc->FixedUpdate();
    EXPECT_FLOAT_EQ(Velocity(pc).y, 0.0f);
}

TEST_F(PlayerControlTest, ACarBouncingOnFlatRoadIsDamped) {
    AddRoad(RoadType::Normal, -10, 100);
    auto* pc = Spawn(PlayerType::Car);
    pc->StartRun(0);
    SetVelocity(pc, {1, 4, 3});
    pc->FixedUpdate();
    EXPECT_NEAR(Velocity(pc).x, 0.0f, 1e-6f);
    EXPECT_NEAR(Velocity(pc).y, 4 * 0.85f, 1e-5f);
    EXPECT_NEAR(Velocity(pc).z, 3.0f, 1e-5f);
}

TEST_F(PlayerControlTest, ARacerKnockedBackComesToRestOffTheSlopes) {
    struct Case {
        RoadType road;
        bool stuck; // held by the stairs before it, so nothing drives it
        bool braked;
        float restVz = 0.0f; // once at rest
    };
    // Off the slopes nothing but the brake stops a racer without drive: stuck, or on
    // planks and down ramps, where this template has none. Down the ramp, one at rest
    // walks on.
    const Case cases[] = {
        {RoadType::Normal, true, true},       {RoadType::Pool, true, true},
        {RoadType::SinglePlank, false, true}, {RoadType::DownSteep, false, true, 10 * kStep},
        {RoadType::Elevator, true, false},    {RoadType::UpSteep, false, false},
    };
    float z = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(RoadTypeName(c.road) + (c.stuck ? ", stuck" : ""));
        AddRoad(RoadType::UpStairs, z - 30, z - 10);
        AddRoad(c.road, z - 10, z + 10);
        auto* pc = Spawn(PlayerType::Car, {0, 0, c.stuck ? z - 20 : z});
        pc->StartRun(0);
        Step(pc);
        MoveTo(pc, {0, 0, z});
        Step(pc);
        ASSERT_EQ(pc->IsBlock(), c.stuck);
        SetVelocity(pc, {0, 0, -3.8f});
        Step(pc);
        if (!c.braked) {
            EXPECT_LT(Velocity(pc).z, -3.5f); // sliding down a slope is left to gravity
        } else {
            EXPECT_NEAR(Velocity(pc).z, -3.8f * PlayerControl::ROLL_BACK_DAMPING, 1e-4f);
            Step(pc, 25);
            EXPECT_NEAR(Velocity(pc).z, c.restVz, 1e-4f);
            EXPECT_GT(pc->GetTransform().Position().z, z - 0.6f);
        }
        z += 100.0f;
    }
}

TEST_F(PlayerControlTest, WithoutATrackTheTerrainIsNormal) {
    auto* pc = Spawn(PlayerType::Player, {0, 0, 500});
    EXPECT_EQ(pc->GetInRoadType(), RoadType::Normal);
    EXPECT_FLOAT_EQ(pc->GetMaxSpeedByRoadType(), 10.0f);
}

} // namespace
