/*
 * Checks what a vehicle shows, how it sounds and how long it waits before changing shape, from the
 * cool-down to the skin, materials, running sound and effects. Most tests lay the road first,
 * spawn a vehicle and read its state back from the engine components. Terrain is picked up in two
 * places, by StartRun at once and by FixedUpdate after MoveTo has carried the vehicle across a
 * border. Timers are driven by Wait, so their checks sit just before and at the limit.
 */
#include <set>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Lifecycle.h"
#include "game/vehicles/PlayerAniEvent.h"
#include "support/LogCapture.h"
#include "tests/game/vehicles/VehicleTestSupport.h"

namespace {

using vehicletest::VehicleTest;

struct PlayerControlShapeTest : VehicleTest {
    std::shared_ptr<eng::Template> twoSkins;
    void SetUp() override {
        // This override replaces the base SetUp, so the base version has to be called by hand.
        VehicleTest::SetUp();
        twoSkins = eng::Template::Load("Prefabs/TwoSkins");
        // A fatal failure in SetUp keeps the test body from running, so the tests may dereference
        // twoSkins without checking it.
        ASSERT_NE(twoSkins, nullptr);
    }
    static eng::AudioSource* Audio(PlayerControl* pc) { return pc->GetComponent<eng::AudioSource>(); }
};

TEST_F(PlayerControlShapeTest, ANewVehicleWaitsOneSecondBeforeDeciding) {
    auto* pc = Spawn(PlayerType::Car);
    // The two waits add up to exactly one second: at 0.99 the cool-down still holds, and at 1.00
    // it is already over.
    Wait(0.99);
    EXPECT_TRUE(pc->IsTriggerCoolDown());
    Wait(0.01);
    EXPECT_FALSE(pc->IsTriggerCoolDown());
}

TEST_F(PlayerControlShapeTest, WaitingForItsOwnShapeOrNoneChangesNothing) {
    auto* pc = Spawn(PlayerType::Car);
    // Half of the creation cool-down is spent here. Had either call below restarted it with a
    // second or more, it would still be running at the last check.
    Wait(0.5);
    pc->SetWaitChangePlayerType(PlayerType::Car, true);
    pc->SetWaitChangePlayerType(PlayerType::None, true);
    EXPECT_EQ(pc->WaitChangePlayerType(), PlayerType::None);
    Wait(0.5);
    EXPECT_FALSE(pc->IsTriggerCoolDown()); // the creation cool-down was not restarted
}

TEST_F(PlayerControlShapeTest, CoolDownLengthsDependOnTheAwaitedShape) {
    auto* pc = Spawn(PlayerType::Car);
    // Each call replaces the shape awaited before it and sets the length anew, so the waits after
    // the loop count from the Canoe call: 0.39 is inside 0.4, and 0.41 is past it.
    for (PlayerType quick : {PlayerType::Boat, PlayerType::Wing, PlayerType::Canoe}) {
        pc->SetWaitChangePlayerType(quick, true);
        EXPECT_EQ(pc->WaitChangePlayerType(), quick);
        EXPECT_FLOAT_EQ(pc->CurTriggerCool(), 0.4f);
    }
    Wait(0.39);
    EXPECT_TRUE(pc->IsTriggerCoolDown());
    Wait(0.02);
    EXPECT_FALSE(pc->IsTriggerCoolDown());

    pc->SetWaitChangePlayerType(PlayerType::Plane, false);
    EXPECT_FLOAT_EQ(pc->CurTriggerCool(), 1.0f);

    std::set<float> seen;
    eng::Random::InitState(7);
    // The length is drawn again on each call, even while Player is already awaited. With 200 draws
    // over six whole numbers, a missing one is practically ruled out, and the fixed seed makes the
    // run repeatable. Comparing whole sets also catches a value outside 2 to 7.
    for (int i = 0; i < 200; ++i) {
        pc->SetWaitChangePlayerType(PlayerType::Player, true);
        seen.insert(pc->CurTriggerCool());
    }
    EXPECT_EQ(seen, (std::set<float>{2, 3, 4, 5, 6, 7}));
    pc->ClearWaitChangePlayerType();
    EXPECT_EQ(pc->WaitChangePlayerType(), PlayerType::None);
}

TEST_F(PlayerControlShapeTest, ASkinIdPastTheVariantsShowsNoneAndTheChangeNeverStarts) {
    // The template has two variants, Normal and Skin1, so Skin2 points past the end. Both variants
    // are then switched off and there is no current skin item.
    auto* pc = SpawnFrom(*twoSkins, {0, 0, 0}, PlayerControlType::Ai_1, eng::Transform::Identity(),
                         ShapeSkinType::Skin2);
    auto* go = pc->GetGameObject();
    EXPECT_FALSE(go->FindChild("Normal")->ActiveSelf());
    EXPECT_FALSE(go->FindChild("Skin1")->ActiveSelf());
    EXPECT_EQ(pc->CurSkinItem(), nullptr);
    EXPECT_EQ(pc->CtrlType(), PlayerControlType::Ai_1);
    test::LogCapture log;
    // The target shape is recorded even though no skin can play the change, so ChangePlayerType
    // alone does not prove that a change is under way.
    pc->ChangeToOtherType(PlayerType::Boat);
    EXPECT_EQ(pc->ChangePlayerType(), PlayerType::Boat);
    EXPECT_TRUE(log.Has("@PlayerControl->ChangeToOtherType", eng::LogLevel::Warning)) << log.All();
}

TEST_F(PlayerControlShapeTest, TheChosenSkinIsShownAndPlaysTheChange) {
    auto* pc = SpawnFrom(*twoSkins, {0, 0, 0}, PlayerControlType::Ai_3, eng::Transform::Identity(),
                         ShapeSkinType::Normal);
    auto* go = pc->GetGameObject();
    EXPECT_TRUE(go->FindChild("Normal")->ActiveSelf());
    EXPECT_FALSE(go->FindChild("Skin1")->ActiveSelf());
    ASSERT_NE(pc->CurSkinItem(), nullptr);
    // The control type given at spawn is passed on to the event component of the visible skin.
    EXPECT_EQ(go->FindChild("Normal")->GetComponent<PlayerAniEvent>()->CtrlType(), PlayerControlType::Ai_3);
    pc->ChangeToOtherType(PlayerType::Car);
    EXPECT_EQ(pc->ChangePlayerType(), PlayerType::Car);
    EXPECT_EQ(pc->CurSkinItem()->PlayerAnimator()->CurrentState(), "DestroyAni");
}

TEST_F(PlayerControlShapeTest, EachRacerGetsItsMaterialAndShortListsKeepTheTemplates) {
    struct Case {
        PlayerControlType ctrl;
        const char* body;
        const char* wheel;
    };
    // The material follows the racer: Normal gets m0, Ai_2 gets m2 and Ai_3 gets m3. The wheel has
    // no entry for Ai_3, so it keeps the material it had in the template.
    const Case cases[] = {
        {PlayerControlType::Normal, "Material/racer/m0", "Material/racer/m0"},
        {PlayerControlType::Ai_2, "Material/racer/m2", "Material/racer/m2"},
        {PlayerControlType::Ai_3, "Material/racer/m3", "Material/racer/template"},
    };
    for (const Case& c : cases) {
        auto* pc = SpawnFrom(*twoSkins, {0, 0, 0}, c.ctrl);
        auto* look = pc->GetGameObject()->FindChild("Normal");
        EXPECT_EQ(look->Find("Body")->GetComponent<eng::MeshRenderer>()->SharedMaterial()->Path(), c.body);
        EXPECT_EQ(look->Find("Wheel")->GetComponent<eng::MeshRenderer>()->SharedMaterial()->Path(), c.wheel);
    }
}

TEST_F(PlayerControlShapeTest, ACanoeSitsIdleAndSilentOnRoadAndPaddlesAudiblyOnWater) {
    AddRoad(RoadType::Normal, -10, 10);
    AddRoad(RoadType::Pool, 10, 50);
    auto* dry = SpawnFrom(*twoSkins, {0, 0, 0});
    // No step is taken in this test: StartRun itself chooses animation and sound from the ground
    // under the vehicle, road at z 0 and water at z 20.
    dry->StartRun(0);
    EXPECT_EQ(dry->CurSkinItem()->PlayerAnimator()->CurrentState(), "IdleAni");
    EXPECT_FALSE(Audio(dry)->IsPlaying());

    auto* wet = SpawnFrom(*twoSkins, {0, 0, 20});
    wet->StartRun(0);
    EXPECT_NE(wet->CurSkinItem()->PlayerAnimator()->CurrentState(), "IdleAni");
    ASSERT_TRUE(Audio(wet)->IsPlaying());
    EXPECT_EQ(Audio(wet)->Clip()->path, "Sound/canoe");
    EXPECT_TRUE(Audio(wet)->Loop());
}

TEST_F(PlayerControlShapeTest, RunningSoundFollowsMuteAndTheWalkersTerrain) {
    AddRoad(RoadType::Normal, -10, 1);
    AddRoad(RoadType::SwampField, 1, 50);
    auto* pc = Spawn(PlayerType::Player);
    pc->StartRun(0);
    ASSERT_TRUE(Audio(pc)->IsPlaying());
    EXPECT_EQ(Audio(pc)->Clip()->path, "Sound/player");
    MoveTo(pc, {0, 0, 2});
    pc->FixedUpdate();
    EXPECT_TRUE(Audio(pc)->IsPaused()); // wading in the swamp is silent
    pc->SetSoundMute(true);
    EXPECT_FALSE(Audio(pc)->IsPlaying());
    EXPECT_TRUE(Audio(pc)->Mute());
    // Unmuting starts the sound again at once, without another FixedUpdate, although the walker
    // still stands in the swamp.
    pc->SetSoundMute(false);
    EXPECT_TRUE(Audio(pc)->IsPlaying());
    pc->ChangeSoundVolume(0.6f);
    EXPECT_FLOAT_EQ(Audio(pc)->Volume(), 0.6f);
    pc->StopRun();
    EXPECT_FALSE(Audio(pc)->IsPlaying());

    // A shape whose sound is missing starts nothing, even when unmuted.
    auto* bike = Spawn(PlayerType::Bike, {0, 0, 100});
    bike->StartRun(0);
    bike->SetSoundMute(false);
    EXPECT_FALSE(Audio(bike)->IsPlaying());
}

TEST_F(PlayerControlShapeTest, SoundNamesPerShape) {
    EXPECT_EQ(PlayerControl::GetPlayerSoundName(PlayerType::MotoCycle), "moto");
    EXPECT_EQ(PlayerControl::GetPlayerSoundName(PlayerType::SandCar), "sandcar");
    EXPECT_EQ(PlayerControl::GetPlayerSoundName(PlayerType::Zuandiji), "zuandiji");
    EXPECT_EQ(PlayerControl::GetPlayerSoundName(PlayerType::None), "");
    EXPECT_EQ(PlayerControl::GetPlayerSoundName(PlayerType::Max), "");
}

TEST_F(PlayerControlShapeTest, ABoatInThePoolRisesAndTrailsOneWakeThatGoesWithIt) {
    AddRoad(RoadType::Normal, -10, 1);
    AddRoad(RoadType::Pool, 1, 50);
    auto* boat = Spawn(PlayerType::Boat, {0, 0, 0}, R"("_poolSpeed": 10, "_poolMaxSpeed": 10)");
    boat->StartRun(5);
    // The border is at z 1, so the next update sees the boat enter the pool. That is when the wake
    // appears and the skin is lifted by 0.4.
    MoveTo(boat, {0, 0, 2});
    boat->FixedUpdate();
    eng::GameObject* wake = boat->BoatEffect();
    ASSERT_NE(wake, nullptr);
    EXPECT_EQ(wake->Name(), "WaterFX");
    EXPECT_FLOAT_EQ(boat->CurSkinItem()->GetTransform().Position().y, 0.4f);
    MoveTo(boat, {0, 0, 7});
    boat->FixedUpdate();
    EXPECT_EQ(boat->BoatEffect(), wake);
    EXPECT_EQ(wake->GetTransform().Position(), glm::vec3(0, 0, 7));

    // Handles turn false once their object is destroyed, while the raw wake and win pointers would
    // dangle.
    eng::Handle<eng::GameObject> wakeHandle = wake;
    boat->ShowWinEffect(eng::Template::Load("FX/WinFX"));
    // The count is 1 although the wake exists too: the wake is reached through BoatEffect and is
    // not counted here.
    ASSERT_EQ(boat->EffectCount(), 1u);
    auto* win = eng::SceneManager::Main().FindRoot("WinFX");
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->GetTransform().Position(), glm::vec3(0, 0, 7));
    eng::Handle<eng::GameObject> winHandle = win;
    // The effects are scene roots of their own; destroying the boat takes them along.
    eng::Destroy(boat->GetGameObject());
    // The second pass is for objects that are queued for destruction only while the first one
    // runs.
    eng::Lifecycle::Main().ProcessDestroyed();
    eng::Lifecycle::Main().ProcessDestroyed();
    EXPECT_FALSE(wakeHandle);
    EXPECT_FALSE(winHandle);
}

TEST_F(PlayerControlShapeTest, TheGuideAsksForHelpAfterFiveSecondsWithoutProgress) {
    AddRoad(RoadType::Normal, -10, 100);
    auto* pc = Spawn(PlayerType::Player);
    pc->StartRun(0);
    Wait(4.9);
    MoveTo(pc, {0, 0, 0.4f}); // not far enough to count
    pc->FixedUpdate();
    EXPECT_FALSE(pc->IsNeedChangeGuideNoMove());
    // This completes five seconds since the start, so the move to 0.4 did not restart the timer.
    Wait(0.1);
    EXPECT_TRUE(pc->IsNeedChangeGuideNoMove());
    // Only 0.2 lies between this position and the last one, yet it counts: progress is measured
    // from where the timer began, not from the previous update.
    MoveTo(pc, {0, 0, 0.6f});
    pc->FixedUpdate();
    EXPECT_FALSE(pc->IsNeedChangeGuideNoMove());
}

} // namespace
