// The shipped segment templates against racers put where a shape change leaves them: at
// rest with the nose on the seam between road and ramp, or stopped at an obstacle. They
// must get over, not stand against a collider's end face or in a broken deck.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/main/HeadlessGame.h"
#include "game/race/GameControl.h"
#include "game/race/RoadPrefabItem.h"
#include "game/vehicles/PlayerControl.h"
#include "tests/game/vehicles/ShippedTrack.h"

namespace {

using vehicletest::LayTrack;

struct RampCase {
    int roadId;
    PlayerType shape;
    float seam; // where the ramp meets the road, from the segment's start
};

class ShippedRampTest : public ::testing::TestWithParam<RampCase> {};

// Furthest z the racer reaches in five seconds after starting from rest with its nose
// `back` before the seam and `drop` above the ground (a racer put down by a shape change
// falls the last bit).
std::optional<float> ClimbFromSeam(const RampCase& c, float back, float drop, float& segmentEnd) {
    HeadlessGame game({KORVEL_ASSETS_DIR, {}, std::nullopt, 1});
    RoadPrefabItem* ramp = LayTrack(game, "1," + std::to_string(c.roadId) + ",1", c.shape,
                                    std::to_string(static_cast<int>(c.shape)));
    if (!ramp) return std::nullopt;
    auto* control = GameControl::inst();
    auto* racer = control->GetPlayer(PlayerControlType::Normal);
    const glm::vec3 start = ramp->GetTransform().Position();
    segmentEnd = ramp->NextStartPoint()->GetTransform().Position().z;
    const float halfLength = racer->GetComponent<eng::BoxCollider>()->Size().z * 0.5f;
    glm::vec3 pos = racer->GetTransform().Position();
    racer->GetTransform().SetPosition({pos.x, start.y + drop, start.z + c.seam - back - halfLength});
    racer->GetComponent<eng::Rigidbody>()->SetVelocity(glm::vec3(0.0f));
    control->StartGame();
    float furthest = racer->GetTransform().Position().z;
    for (int step = 0; step < 250; ++step) {
        game.Runner().Step();
        if (auto* r = control->GetPlayer(PlayerControlType::Normal))
            furthest = std::max(furthest, r->GetTransform().Position().z);
    }
    return furthest;
}

TEST_P(ShippedRampTest, ARacerStartingAtTheFootClimbsOver) {
    // From the seam itself, and from where a car stopped by the ramp leaves the new
    // walker: close enough that it meets the seam before it is up to speed, or while it
    // is still landing.
    for (float back : {0.0f, 0.555f, 0.85f})
        for (float drop : {0.0f, 0.122f, 0.3f}) {
            float end = 0;
            auto furthest = ClimbFromSeam(GetParam(), back, drop, end);
            ASSERT_TRUE(furthest.has_value());
            EXPECT_GT(*furthest, end) << PlayerTypeName(GetParam().shape) << " on road " << GetParam().roadId
                                      << ", " << back << " before the seam, " << drop << " above the ground";
        }
}

INSTANTIATE_TEST_SUITE_P(Templates, ShippedRampTest,
                         ::testing::Values(RampCase{7, PlayerType::Player, -0.5f},  // stairs up, 2
                                           RampCase{8, PlayerType::Player, -0.5f},  // stairs up, 4
                                           RampCase{11, PlayerType::Car, 0.0f},     // steep ramp, 2
                                           RampCase{12, PlayerType::Player, 0.0f},  // steep ramp, 4
                                           RampCase{15, PlayerType::Car, 0.0f},     // pool bank
                                           RampCase{19, PlayerType::Car, 0.0f},     // bridge
                                           RampCase{23, PlayerType::Player, 0.0f}), // escalator
                         [](const auto& info) {
                             return "Road" + std::to_string(info.param.roadId) +
                                    PlayerTypeName(info.param.shape);
                         });

// A racer stopped at an obstacle changes to `next`, which must get past the segment: a
// car at the stairs turning into the walker (level 1), a sand car stopped at the head of
// the rope bridge turning into the motorcycle (level 16). The rope bridge sags 0.8; a
// deck pressed much deeper breaks into steps that catch racers.
struct ChangeCase {
    int road;
    PlayerType first, next;
    float deepest; // lowest the racer may go below the road on the way
};

class ShippedChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ShippedChangeTest, TheShapeTakenAfterStoppingCrosses) {
    const ChangeCase c = GetParam();
    const int road = c.road;
    HeadlessGame game({KORVEL_ASSETS_DIR, {}, std::nullopt, 1});
    RoadPrefabItem* segment =
        LayTrack(game, "1," + std::to_string(road) + ",1", c.first,
                 std::to_string(static_cast<int>(c.first)) + "," + std::to_string(static_cast<int>(c.next)));
    ASSERT_NE(segment, nullptr);
    auto* control = GameControl::inst();
    const float end = segment->NextStartPoint()->GetTransform().Position().z;
    control->StartGame();
    bool changed = false;
    int blocked = 0;
    float furthest = 0, lowest = 0;
    // A sand car crawls most of the way down and up the rope bridge's sag before it stalls.
    for (int step = 0; step < 750; ++step) {
        game.Runner().Step();
        auto* racer = control->GetPlayer(PlayerControlType::Normal);
        if (!racer) continue;
        furthest = std::max(furthest, racer->GetTransform().Position().z);
        lowest = std::min(lowest, racer->GetTransform().Position().y);
        // The player reacts after 0.4 s (a car held on the old stairs slid back meanwhile).
        const bool stalled = racer->IsBlock() || (step > 20 && racer->GetCurVelocityZ() < 0.5f);
        if (racer->GetPlayerType() == c.first && stalled && ++blocked == 20) {
            control->ChangePlayerToOther(PlayerControlType::Normal, c.next);
            changed = true;
        }
    }
    EXPECT_TRUE(changed) << PlayerTypeName(c.first) << " stops on road " << road;
    EXPECT_GT(furthest, end) << PlayerTypeName(c.next) << " crosses road " << road;
    EXPECT_GT(lowest, -c.deepest) << PlayerTypeName(c.next) << " on road " << road;
}

INSTANTIATE_TEST_SUITE_P(Templates, ShippedChangeTest,
                         ::testing::Values(ChangeCase{7, PlayerType::Car, PlayerType::Player, 0.1f},
                                           ChangeCase{8, PlayerType::Car, PlayerType::Player, 0.1f},
                                           ChangeCase{28, PlayerType::SandCar, PlayerType::MotoCycle, 1.1f},
                                           ChangeCase{28, PlayerType::Car, PlayerType::Bike, 1.1f}),
                         [](const auto& info) {
                             return "Road" + std::to_string(info.param.road) +
                                    PlayerTypeName(info.param.first) + "To" + PlayerTypeName(info.param.next);
                         });

// A boat that falls 12 into a pool sinks into the water for a moment; it must still float
// out onto the road at the far end (level 34), wherever it lands.
TEST(ShippedPoolTest, ABoatDroppedIntoThePoolFloatsOut) {
    for (int pool : {4, 5})
        for (float before : {13.0f, 14.0f, 15.0f, 16.0f, 17.0f}) {
            HeadlessGame game({KORVEL_ASSETS_DIR, {}, std::nullopt, 1});
            RoadPrefabItem* water = LayTrack(game, "1," + std::to_string(pool) + ",1", PlayerType::Boat, "1");
            ASSERT_NE(water, nullptr);
            auto* control = GameControl::inst();
            auto* boat = control->GetPlayer(PlayerControlType::Normal);
            const float end = water->NextStartPoint()->GetTransform().Position().z;
            const glm::vec3 pos = boat->GetTransform().Position();
            boat->GetTransform().SetPosition({pos.x, 12.0f, end - before});
            control->StartGame();
            boat->GetComponent<eng::Rigidbody>()->SetVelocity({0.0f, 0.0f, 13.0f});
            float furthest = 0;
            for (int step = 0; step < 200; ++step) {
                game.Runner().Step();
                if (auto* r = control->GetPlayer(PlayerControlType::Normal))
                    furthest = std::max(furthest, r->GetTransform().Position().z);
            }
            // The hull is held on leaving the water, with its nose over the road.
            EXPECT_GT(furthest, end - 0.05f) << "pool " << pool << ", from " << before << " before its end";
        }
}

} // namespace

// A car that runs into a barricade turns into the plane with its nose on the wall: the
// plane has to take off up the wall's face and over it (the rock one before the loop
// levels' 10-unit cliff), not hang under a seam between its rows.
TEST(ShippedBlockTest, APlaneTakingOffAgainstABarricadeClimbsOverIt) {
    for (int block : {0, 1})
        for (float gap : {0.0f, 0.3f}) {
            HeadlessGame game({KORVEL_ASSETS_DIR, {}, std::nullopt, 1});
            RoadPrefabItem* road = LayTrack(game, "1,1#" + std::to_string(block) + ",1", PlayerType::Plane, "3");
            ASSERT_NE(road, nullptr);
            ASSERT_NE(road->BlockPoint(), nullptr);
            auto* control = GameControl::inst();
            auto* plane = control->GetPlayer(PlayerControlType::Normal);
            const float wall = road->BlockPoint()->GetTransform().Position().z;
            const float end = road->NextStartPoint()->GetTransform().Position().z;
            const float halfLength = plane->GetComponent<eng::BoxCollider>()->Size().z * 0.5f;
            const glm::vec3 pos = plane->GetTransform().Position();
            plane->GetTransform().SetPosition({pos.x, road->GetTransform().Position().y, wall - halfLength - gap});
            control->StartGame();
            float furthest = 0;
            for (int step = 0; step < 250; ++step) {
                game.Runner().Step();
                if (auto* r = control->GetPlayer(PlayerControlType::Normal))
                    furthest = std::max(furthest, r->GetTransform().Position().z);
            }
            EXPECT_GT(furthest, end) << "block " << block << ", " << gap << " before it";
        }
}

namespace {

std::string PlankName(int k) {
    return (k < 10 ? "Deck/Plank0" : "Deck/Plank") + std::to_string(k);
}

int PlankCount(RoadPrefabItem& bridge) {
    int k = 0;
    while (bridge.GetGameObject()->Find(PlankName(k))) ++k;
    return k;
}

} // namespace

// Under a racer's weight the rope bridge's hinges give; where the deck meets the road after
// it, it must not end below the road's edge, or a frictionless racer runs into that edge
// and stands there for good (a bike at the end of the bridge on level 41).
TEST(ShippedRopeBridgeTest, UnderARacerTheDeckEndsNoLowerThanTheRoadAfterIt) {
    // The train has no drive on the bridge and stands where it is put.
    HeadlessGame game({KORVEL_ASSETS_DIR, {}, std::nullopt, 1});
    RoadPrefabItem* bridge = LayTrack(game, "1,28,1", PlayerType::Train, "12");
    ASSERT_NE(bridge, nullptr);
    auto* control = GameControl::inst();
    auto* train = control->GetPlayer(PlayerControlType::Normal);
    const glm::vec3 exit = bridge->NextStartPoint()->GetTransform().Position();
    const int planks = PlankCount(*bridge);
    ASSERT_GT(planks, 1);
    eng::GameObject* last = bridge->GetGameObject()->Find(PlankName(planks - 1));
    ASSERT_NE(last, nullptr);
    const auto* board = last->GetComponent<eng::BoxCollider>();
    const float halfLength = train->GetComponent<eng::BoxCollider>()->Size().z * 0.5f;
    const glm::vec3 pos = train->GetTransform().Position();
    train->GetTransform().SetPosition({pos.x, exit.y + 0.05f, exit.z - halfLength - 0.05f});
    control->StartGame();
    for (int step = 0; step < 100; ++step) game.Runner().Step();
    const glm::vec3 edge = last->GetTransform().TransformPoint({0.0f, board->Size().y * 0.5f, board->Size().z * 0.5f});
    EXPECT_NEAR(edge.z, exit.z, 0.05f);
    EXPECT_GE(edge.y, exit.y);
}

// Climbing out of the sag, a racer passes from plank to plank: where a plank's edge stands
// out above the plank before it, even by a fraction of a millimetre, the racer runs into it
// and stands there (a motorcycle two planks before the end on level 42, a bike on the first
// of two bridges on level 67). Going forward, the deck only ever steps down.
TEST(ShippedRopeBridgeTest, UnderARacerNoPlankStandsOutAboveThePlankBeforeIt) {
    for (float at : {4.0f, 12.0f}) {
        HeadlessGame game({KORVEL_ASSETS_DIR, {}, std::nullopt, 1});
        RoadPrefabItem* bridge = LayTrack(game, "1,28,1", PlayerType::Train, "12");
        ASSERT_NE(bridge, nullptr);
        auto* control = GameControl::inst();
        auto* train = control->GetPlayer(PlayerControlType::Normal);
        const glm::vec3 pos = train->GetTransform().Position();
        train->GetTransform().SetPosition({pos.x, 0.0f, bridge->GetTransform().Position().z + at});
        control->StartGame();
        for (int step = 0; step < 150; ++step) game.Runner().Step();
        const int planks = PlankCount(*bridge);
        ASSERT_GT(planks, 1);
        for (int k = 1; k < planks; ++k) {
            const std::string before = PlankName(k - 1);
            const std::string plank = PlankName(k);
            eng::GameObject* a = bridge->GetGameObject()->Find(before);
            eng::GameObject* b = bridge->GetGameObject()->Find(plank);
            ASSERT_TRUE(a && b) << plank;
            const auto* boxA = a->GetComponent<eng::BoxCollider>();
            const auto* boxB = b->GetComponent<eng::BoxCollider>();
            // The rear top edge of this plank, seen from the plank before it.
            const glm::vec3 rear = boxB->Center() + glm::vec3(0.0f, boxB->Size().y, -boxB->Size().z) * 0.5f;
            const glm::vec3 seen = a->GetTransform().InverseTransformPoint(b->GetTransform().TransformPoint(rear));
            const float lip = seen.y - (boxA->Center().y + boxA->Size().y * 0.5f);
            EXPECT_LT(lip, 0.0f) << plank << " with the racer " << at << " into the bridge";
        }
    }
}
