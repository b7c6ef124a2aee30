/*
 * Follows a change of shape from the tap to the new vehicle. ChangePlayerToOther only notes the
 * wanted shape on the old vehicle, and OnDestroyEventComplete then replaces that vehicle, so the
 * tests call the two in this order and fetch the racer again afterwards. Along the way they check
 * what is carried over, what the static GamePlayMonitor records and how a change ends the wing
 * tutorial.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "game/race/GamePlayMonitor.h"
#include "game/race/ShapeRaceFixture.h"
#include "support/LogCapture.h"

namespace {

using PT = PlayerType;
using PCT = PlayerControlType;

struct ChangeTest : test::ShapeRaceFixture {
    // Set in the constructor so that the flag already holds when the base SetUp runs.
    ChangeTest() { movingVehicles = true; }
    void SetUp() override {
        ShapeRaceFixture::SetUp();
        // The record is static and would otherwise still hold the changes of an earlier test,
        // which the exact TransParam comparisons would not survive.
        GamePlayMonitor::GameStart(1); // a fresh change record
    }
};

TEST_F(ChangeTest, ARefusedTapChangesNothingAndRecordsNothing) {
    Race("100", "2,1");
    PlayerControl* player = gc->GetPlayer(PCT::Normal);
    // Three refusals: the shape the racer already has, no shape at all, and Max, which is no
    // racer's slot.
    gc->ChangePlayerToOther(PCT::Normal, PT::Player);
    gc->ChangePlayerToOther(PCT::Normal, PT::None);
    gc->ChangePlayerToOther(PCT::Max, PT::Car);
    EXPECT_EQ(player->ChangePlayerType(), PT::None);
    EXPECT_EQ(GamePlayMonitor::TransParam(), "");
    gc->OnDestroyEventComplete(PCT::Normal);
    EXPECT_EQ(gc->GetPlayer(PCT::Normal), player) << "a stray event is ignored";
}

TEST_F(ChangeTest, ASecondTapDuringTheChangeIsIgnoredAndTheFirstCompletesOnce) {
    Race("100", "2,1");
    PlayerControl* old = gc->GetPlayer(PCT::Normal);
    gc->ChangePlayerToOther(PCT::Normal, PT::Car);
    // The second tap must neither replace the wanted shape nor add to the record, which holds one
    // entry: road index 0, shape 2 (Car), and 1 for a right choice.
    gc->ChangePlayerToOther(PCT::Normal, PT::Boat);
    EXPECT_EQ(old->ChangePlayerType(), PT::Car);
    EXPECT_EQ(GamePlayMonitor::TransParam(), "0,2,1");
    gc->OnDestroyEventComplete(PCT::Normal);
    PlayerControl* car = gc->GetPlayer(PCT::Normal);
    ASSERT_NE(car, nullptr);
    ASSERT_NE(car, old);
    EXPECT_EQ(car->GetPlayerType(), PT::Car);
    EXPECT_EQ(car->GetGameObject()->Parent(), race);
    EXPECT_EQ(car->ChangePlayerType(), PT::None);
    EXPECT_EQ(car->WaitChangePlayerType(), PT::None);
    EXPECT_TRUE(car->IsTriggerCoolDown()) << "a new vehicle starts cooling down";
    // By now the new car has no change under way, so an event for its slot finds nothing to
    // complete and leaves it in place.
    gc->OnDestroyEventComplete(PCT::Normal);
    EXPECT_EQ(gc->GetPlayer(PCT::Normal), car) << "a repeated event is ignored";
    gc->ChangePlayerToOther(PCT::Normal, PT::Boat);
    EXPECT_EQ(car->ChangePlayerType(), PT::Boat) << "the new vehicle can change again";
}

TEST_F(ChangeTest, TheNewVehicleIsPlacedByItsShape) {
    Race("100,105", "2"); // Normal 10-20, PoolSteep 20-30 (counted from 19.8), End 30-40
    PlayerControl* player = gc->GetPlayer(PCT::Normal);
    struct Case {
        PlayerType shape;
        float z;
        float dz;
    };
    // Near the start of a steep pool the offset moves the vehicle onto it: 19.5 + 0.3 = 19.8,
    // exactly where that segment begins to count. Wing is exempt. Elsewhere some shapes are set
    // back a little, and at 45, past the track's end, the car is not moved at all.
    const Case cases[] = {
        {PT::Plane, 12.0f, -0.5f},  {PT::Boat, 12.0f, -0.3f},  {PT::Canoe, 12.0f, -0.3f},
        {PT::Bike, 12.0f, 0.0f},    {PT::Wing, 19.5f, 0.0f},   {PT::Train, 12.0f, 0.0f},
        {PT::Car, 12.0f, -0.3f},    {PT::Car, 19.5f, 0.3f},    {PT::Weeder, 19.5f, 0.3f},
        {PT::Player, 19.5f, 0.3f},  {PT::Player, 12.0f, 0.0f}, {PT::Car, 45.0f, 0.0f},
    };
    for (const auto& c : cases) {
        const glm::vec3 at(1.5f, 0.25f, c.z);
        player->GetTransform().SetPosition(at);
        // Only notes the target shape, which CalcChangePos reads, so one vehicle can serve all
        // rows without being replaced.
        player->ChangeToOtherType(c.shape);
        const glm::vec3 pos = gc->CalcChangePos(player);
        EXPECT_FLOAT_EQ(pos.x, at.x);
        EXPECT_FLOAT_EQ(pos.y, at.y);
        EXPECT_NEAR(pos.z, c.z + c.dz, 1e-5f) << "shape " << static_cast<int>(c.shape) << " at " << c.z;
    }
    EXPECT_EQ(gc->CalcChangePos(nullptr), glm::vec3(0.0f));
    EXPECT_EQ(gc->CalcChangePosInPoolSteep(nullptr), glm::vec3(0.0f));
}

TEST_F(ChangeTest, TheForwardSpeedCarriesOverAboveAStandstill) {
    struct Case {
        float speed;
        float expected;
    };
    // 8 is carried over unchanged, while 0.05 counts as standing still and becomes 0. Both the
    // player and an opponent are tried, since they go through the same change.
    for (auto c : {Case{8.0f, 8.0f}, Case{0.05f, 0.0f}}) {
        SCOPED_TRACE(c.speed);
        Race("100", "2,5", {{PCT::Normal, PT::Car}, {PCT::Ai_1, PT::Car}});
        for (auto ctrl : {PCT::Normal, PCT::Ai_1}) {
            PlayerControl* car = Put(ctrl, 12.0f);
            car->GetComponent<eng::Rigidbody>()->SetVelocity({0.0f, 0.0f, c.speed});
            ASSERT_FLOAT_EQ(car->GetCurVelocityZ(), c.speed);
            gc->ChangePlayerToOther(ctrl, PT::Bike);
            gc->OnDestroyEventComplete(ctrl);
            PlayerControl* bike = gc->GetPlayer(ctrl);
            ASSERT_NE(bike, nullptr);
            EXPECT_EQ(bike->GetPlayerType(), PT::Bike);
            EXPECT_NEAR(bike->GetCurVelocityZ(), c.expected, 1e-4f);
            // Bike has no placement offset, so the new vehicle stands exactly where the car was.
            EXPECT_FLOAT_EQ(bike->GetTransform().Position().z, 12.0f);
            EXPECT_TRUE(bike->IsRun());
        }
    }
}

TEST_F(ChangeTest, ThePlayersChangesAreRecordedWithRoadShapeAndRightness) {
    Race("100", "2,1,3");
    Put(PCT::Normal, 12.0f);
    gc->ChangePlayerToOther(PCT::Normal, PT::Car); // the need on Normal ground
    gc->OnDestroyEventComplete(PCT::Normal);
    gc->ChangePlayerToOther(PCT::Normal, PT::Boat);
    gc->OnDestroyEventComplete(PCT::Normal);
    // The End segment finishes at 30, so there is no road at 46. The record then takes -1 as the
    // road index and 0 for rightness.
    Put(PCT::Normal, 45.0f); // nothing 1 ahead
    gc->ChangePlayerToOther(PCT::Normal, PT::Plane);
    gc->ChangePlayerToOther(PCT::Ai_1, PT::Car);
    EXPECT_EQ(gc->GetPlayer(PCT::Ai_1)->ChangePlayerType(), PT::Car);
    // Entries are road index, shape code and rightness. On segment 1, Car is right and Boat is
    // wrong: 1,2,1 and 1,1,0.
    EXPECT_EQ(GamePlayMonitor::TransParam(), "1,2,1;1,1,0;-1,3,0") << "opponents are not recorded";
}

TEST_F(ChangeTest, AnyTapDuringTheWingTutorialEndsItForGood) {
    Race("100", "2,1,6");
    PlayerControl* player = gc->GetPlayer(PCT::Normal);
    // Puts the racer into the tutorial state by hand: the guide shape together with a stopped
    // clock.
    player->SetChangeGuidePlayerType(PT::Wing);
    eng::Clock::Main().SetTimeScale(0.0f);
    gc->ChangePlayerToOther(PCT::Normal, PT::Boat);
    EXPECT_EQ(eng::Clock::Main().timeScale(), 1.0f);
    EXPECT_TRUE(KorvelModel::inst().HasGuideWing());

    // Later pauses (the settings window) are not the tutorial's to end.
    gc->OnDestroyEventComplete(PCT::Normal);
    player = gc->GetPlayer(PCT::Normal);
    // Same state as before, but the tutorial is now marked as done, so the stopped clock is taken
    // for somebody else's pause and stays at 0.
    player->SetChangeGuidePlayerType(PT::Wing);
    eng::Clock::Main().SetTimeScale(0.0f);
    gc->ChangePlayerToOther(PCT::Normal, PT::Car);
    EXPECT_EQ(eng::Clock::Main().timeScale(), 0.0f);
}

TEST_F(ChangeTest, AShapeWithoutATemplateLeavesTheRacerAbsent) {
    Race("100", "2,12");
    gc->StartGame();
    // Shape 12 is offered but has no vehicle template, so the old vehicle goes and nothing takes
    // its place.
    gc->ChangePlayerToOther(PCT::Ai_1, PT::Train);
    gc->OnDestroyEventComplete(PCT::Ai_1);
    EXPECT_EQ(gc->GetPlayer(PCT::Ai_1), nullptr);
    // The slot is now empty; a further change and its event must cope with that and do not bring
    // the racer back.
    gc->ChangePlayerToOther(PCT::Ai_1, PT::Car);
    gc->OnDestroyEventComplete(PCT::Ai_1);
    runner.RunFrames(3); // the race walks on without it
    EXPECT_EQ(gc->GetPlayer(PCT::Ai_1), nullptr);
    EXPECT_NE(gc->GetPlayer(PCT::Ai_2), nullptr);
}

} // namespace
