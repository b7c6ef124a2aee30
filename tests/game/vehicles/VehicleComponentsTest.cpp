/*
 * Checks that vehicle components can be built by name from JSON templates, and that a faulty
 * template still yields a racer that reports what is wrong and accepts calls. Both tests parse a
 * template, spawn it through the fixture's SpawnFrom and inspect the PlayerControl that comes
 * back.
 */
#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.h"
#include "support/LogCapture.h"
#include "tests/game/vehicles/VehicleTestSupport.h"

namespace {

using vehicletest::VehicleTest;

struct VehicleComponentsTest : VehicleTest {};

TEST_F(VehicleComponentsTest, EveryComponentIsRegisteredWithItsTemplateFields) {
    auto& registry = eng::ComponentRegistry::Main();
    for (const char* name : {"PlayerControl", "PlayerSkinItem", "PlayerMaterialControl", "PlayerMaterialItem",
                             "PlayerAniEvent"})
        EXPECT_NE(registry.Find(name), nullptr) << name;
    // No road is laid in this test, so the road query has only null to give. The top speed
    // expected is the template's _fowardMaxSpeed of 14, not its _poolSpeed of 3.
    auto tpl = eng::Template::Parse(
        RacerJson(PlayerType::Plane, R"("_fowardMaxSpeed": 14, "_poolSpeed": 3, "_upSpeed": 6, "_upHeight": 2)"),
        "Prefabs/Players/Plane");
    auto* pc = SpawnFrom(*tpl, {0, 0, 0});
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(pc->GetPlayerType(), PlayerType::Plane);
    EXPECT_FLOAT_EQ(pc->GetMaxSpeedByRoadType(), 14.0f);
    EXPECT_NE(pc->CurSkinItem(), nullptr);
    EXPECT_FALSE(Body(pc)->UseGravity()); // the controller applies its own
}

TEST_F(VehicleComponentsTest, ABadTemplateIsReportedByNameAndFallsBack) {
    // Must exist before the spawn, because the messages checked below are expected from Awake
    // while SpawnFrom builds the object.
    test::LogCapture log;
    auto tpl = eng::Template::Parse(
        R"({"name": "Broken", "components": [{"type": "PlayerControl", "fields": {"_playerType": 42}}]})",
        "Prefabs/Players/Broken");
    ASSERT_NE(tpl, nullptr);
    auto* pc = SpawnFrom(*tpl, {0, 0, 0});
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(pc->GetPlayerType(), PlayerType::None);
    EXPECT_TRUE(log.Has("@PlayerControl->Awake Broken has _playerType 42", eng::LogLevel::Error)) << log.All();
    EXPECT_TRUE(log.Has("@PlayerControl->Awake Broken has no Rigidbody", eng::LogLevel::Warning)) << log.All();
    // Without a body or skins every operation is a safe no-op.
    pc->StartRun(5);
    pc->FixedUpdate();
    pc->StopRun();
    // SpawnFrom has already made this call once with Normal. Asking for Ai_1 now must leave the
    // control type at Normal.
    pc->CreatePlayerMaterial(PlayerControlType::Ai_1, ShapeSkinType::Normal);
    EXPECT_EQ(pc->CtrlType(), PlayerControlType::Normal);
    EXPECT_FLOAT_EQ(pc->GetCurVelocityZ(), 0.0f);
    EXPECT_FALSE(pc->IsRollOver());
}

} // namespace
