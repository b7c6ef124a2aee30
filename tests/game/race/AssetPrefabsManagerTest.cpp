/*
 * Checks which path each shape, road and material key leads to, and that AssetPrefabsManager loads
 * an entry once and then serves it from its cache, failures included. The cache tests build a race
 * from a written level and look at returned pointers and logged warnings; the path test needs only
 * the static functions.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/race/RaceFixture.h"
#include "support/LogCapture.h"

namespace {

using AssetPrefabsManagerTest = test::RaceFixture;

TEST_F(AssetPrefabsManagerTest, AMissingTemplateIsReportedOnceAndCachedAsNothing) {
    WriteLevel("1");
    Build();
    // Capturing starts after Build, so the counts below cover only the lookups made here.
    test::LogCapture log;
    EXPECT_EQ(assets->GetPlayerPrefab(PlayerType::Car), nullptr);
    EXPECT_EQ(assets->GetPlayerPrefab(PlayerType::Car), nullptr);
    EXPECT_EQ(log.Count("Failed to load resource   Prefabs/Players/Car", eng::LogLevel::Warning), 1);
    EXPECT_EQ(assets->GetPlayerPrefab(PlayerType::None), nullptr);
    EXPECT_EQ(assets->GetPlayerPrefab(PlayerType::Max), nullptr);
    EXPECT_EQ(assets->GetRoadPrefab(999), nullptr);
    // None, Max and 999 left the total at the one warning for Car.
    EXPECT_EQ(log.CountAtLeast(eng::LogLevel::Warning), 1) << "keys without a path load nothing";
    auto player = assets->GetPlayerPrefab(PlayerType::Player);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(assets->GetPlayerPrefab(PlayerType::Player), player);
    EXPECT_NE(assets->GetRoadPrefab(1), assets->GetRoadPrefab(7)) << "one entry per id, even for one path";
}

TEST_F(AssetPrefabsManagerTest, PathsByKey) {
    // Asset names do not always follow the enumerators, so a path cannot be built from a shape's
    // name.
    EXPECT_EQ(AssetPrefabsManager::GetPlayerPrefabPath(PlayerType::Canoe), "Prefabs/Players/BoatN");
    EXPECT_EQ(AssetPrefabsManager::GetPlayerPrefabPath(PlayerType::MotoCycle), "Prefabs/Players/Moto");
    EXPECT_EQ(AssetPrefabsManager::GetSkyBoxMaterialPath(GameMaterialId::Red), "Skybox/SK_PinkRed");
    EXPECT_EQ(AssetPrefabsManager::GetSkyBoxMaterialPath(GameMaterialId::Pink), "Skybox/SK_PinkRed");
    EXPECT_EQ(AssetPrefabsManager::GetHillMaterialPath(GameMaterialId::Red), "Material/red/Hill_red");
    EXPECT_EQ(AssetPrefabsManager::GetRoadMaterialPath(GameMaterialId::Red), "Material/red/paodao_red");
    EXPECT_EQ(AssetPrefabsManager::GetTreeMaterialPath(GameMaterialId::Red), "Material/red/poly_red");
    // A value without a material gives an empty path.
    EXPECT_EQ(AssetPrefabsManager::GetTreeMaterialPath(static_cast<GameMaterialId>(9)), "");
}

TEST_F(AssetPrefabsManagerTest, ARedLevelTakesThePinkRedSkyBox) {
    // The skybox is global: cleared first so that the one found below was set by Build, and
    // cleared at the end so that it does not reach later tests.
    eng::RenderSettings::SetSkybox(nullptr);
    WriteLevel("1", 0, "2,1", "1,1", 3);
    Build();
    auto sky = eng::RenderSettings::Skybox();
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->Path(), "Skybox/SK_PinkRed");
    EXPECT_EQ(assets->GetSkyBoxMaterial(GameMaterialId::Pink), sky) << "red and pink share one entry";
    EXPECT_NE(assets->GetHillMaterial(GameMaterialId::Red), nullptr);
    eng::RenderSettings::SetSkybox(nullptr);
}

} // namespace
