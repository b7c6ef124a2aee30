// The shipped ramp templates against a racer that starts from rest with its nose on the
// seam between the road and the ramp, as it does after a shape change at the foot of
// the stairs: it must climb, not stand against the ramp's end face.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/app/HeadlessGame.h"
#include "game/race/GameControl.h"
#include "game/race/RoadPrefabItem.h"
#include "game/vehicles/PlayerControl.h"

namespace {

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
    game.Runner().SetFrameSeconds(eng::Clock::kFixedDeltaTime);
    if (!game.LoadScene("Demo") || !GameControl::inst()) return std::nullopt;
    const std::string road = std::to_string(c.roadId);
    LevelData level{1, 0, std::to_string(static_cast<int>(c.shape)), "1", "1," + road + ",1", GameMaterialId::Green};
    GameControl::SetRaceOverride(GameControl::RaceOverride{level, {{PlayerControlType::Normal, c.shape}}});
    auto* control = GameControl::inst();
    control->ResetGame();
    game.Runner().Step();
    GameControl::SetRaceOverride(std::nullopt);
    auto items = control->RoadItems();
    auto* racer = control->GetPlayer(PlayerControlType::Normal);
    if (items.size() != 5 || !racer) return std::nullopt;
    RoadPrefabItem* ramp = items[2];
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
                                           RampCase{23, PlayerType::Player, 0.0f})); // escalator

// The level-1 situation: a car runs into the stairs and stops; the walker it turns into
// must go up them.
TEST(ShippedStairsTest, ACarStoppedAtTheStairsTurnsIntoAWalkerThatClimbs) {
    for (int road : {7, 8}) {
        HeadlessGame game({KORVEL_ASSETS_DIR, {}, std::nullopt, 1});
        game.Runner().SetFrameSeconds(eng::Clock::kFixedDeltaTime);
        ASSERT_TRUE(game.LoadScene("Demo"));
        auto* control = GameControl::inst();
        ASSERT_NE(control, nullptr);
        LevelData level{1, 0, "2,4", "1,1", "1," + std::to_string(road) + ",1", GameMaterialId::Green};
        GameControl::SetRaceOverride(GameControl::RaceOverride{level, {{PlayerControlType::Normal, PlayerType::Car}}});
        control->ResetGame();
        game.Runner().Step();
        GameControl::SetRaceOverride(std::nullopt);
        auto items = control->RoadItems();
        ASSERT_EQ(items.size(), 5u);
        const float end = items[2]->NextStartPoint()->GetTransform().Position().z;
        control->StartGame();
        bool changed = false;
        int blocked = 0;
        float furthest = 0;
        for (int step = 0; step < 500; ++step) {
            game.Runner().Step();
            auto* racer = control->GetPlayer(PlayerControlType::Normal);
            if (!racer) continue;
            furthest = std::max(furthest, racer->GetTransform().Position().z);
            // The stuck car slides back down the ramp while the player reacts.
            const bool stalled = racer->IsBlock() || (step > 20 && racer->GetCurVelocityZ() < 0.1f);
            if (racer->GetPlayerType() == PlayerType::Car && stalled && ++blocked == 20) {
                control->ChangePlayerToOther(PlayerControlType::Normal, PlayerType::Player);
                changed = true;
            }
        }
        EXPECT_TRUE(changed) << "the car sticks at the stairs of road " << road;
        EXPECT_GT(furthest, end) << "the walker climbs the stairs of road " << road;
    }
}

} // namespace
