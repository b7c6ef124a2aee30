#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/race/GameControl.h"
#include "game/race/RacerFade.h"
#include "game/ui/windows/GameMainWindow.h"
#include "game/ui/windows/RacerTags.h"
#include "game/ui/framework/lobby/UIGameMain.h"
#include "game/vehicles/PlayerControl.h"
#include "game/ui/windows/RaceScreenFixture.h"
#include "uikit/GObject.h"

namespace {

struct RacerTagsTest : RaceScreenFixture {};

// Each racer's tag stands over it on the screen, left to right as the racers stand, and the
// arrow over the player's until the race starts.
TEST_F(RacerTagsTest, EachRacerIsTaggedAndThePlayersIsPointedAtUntilTheStart) {
    Launch(3);
    RunSeconds(0.5);
    RacerTags* tags = Screen().Tags();
    ASSERT_NE(tags, nullptr);
    float lastX = -1e9f;
    for (int i = 0; i < 4; ++i) {
        uikit::GObject* tag = tags->Tag(i);
        ASSERT_NE(tag, nullptr);
        EXPECT_TRUE(tag->Visible()) << "racer " << i;
        EXPECT_GT(tag->Width(), 20.0f) << "drawn at its sprite's size";
        EXPECT_GT(tag->X(), lastX) << "racer " << i << " stands right of the one before";
        lastX = tag->X();
    }
    ASSERT_NE(tags->Arrow(), nullptr);
    EXPECT_TRUE(tags->Arrow()->Visible());
    EXPECT_NEAR(tags->Arrow()->X(), tags->Tag(0)->X(), 0.5f);
    EXPECT_LT(tags->Arrow()->Y(), tags->Tag(0)->Y());

    Press(eng::KeyCode::Space);
    RunSeconds(3.0);
    ASSERT_EQ(GameControl::inst()->GameState(), GameProcessState::Start);
    EXPECT_FALSE(tags->Arrow()->Visible()) << "once racing the player knows which is theirs";
}

TEST(RacerFadeTest, OnlyWhatStandsBetweenTheCameraAndTheRacerHidesIt) {
    const glm::vec3 camera(0, 6, -8), player(0, 0.8f, 4);
    struct Case {
        glm::vec3 racer;
        bool hides;
    } cases[] = {
        {{0, 0.8f, 1}, true},      // right behind the player, in the line of sight
        {{0.6f, 0.8f, 2.5f}, true}, // a little to the side
        {{3, 0.8f, 1}, false},     // a lane away
        {{0, 0.8f, 6}, false},     // ahead of the player
        {{0, 0.8f, -12}, false},   // behind the camera
        {{0, 0.8f, 3.8f}, false},  // level with the player: beside it, not between
    };
    for (auto& c : cases)
        EXPECT_EQ(RacerFade::Hides(camera, c.racer, player), c.hides)
            << c.racer.x << ", " << c.racer.y << ", " << c.racer.z;
}

} // namespace
