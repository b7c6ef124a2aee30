// Plays the first frame of a race in a real window (Mesa's software GL under Xvfb) and
// checks what a player would see: the sky of the level's theme at the top, the theme's
// road under the racers, and the four racers in their four colours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include <stb_image.h>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/main/WindowedGame.h"
#include "game/progress/KorvelModel.h"
#include "game/race/AssetPrefabsManager.h"
#include "game/race/GameControl.h"
#include "game/ui/framework/WindowExtend.h"
#include "game/ui/framework/WindowManager.h"
#include "game/ui/windows/GameMainWindow.h"
#include "game/ui/windows/UIShapeSpeedUpgradeCom.h"
#include "game/vehicles/PlayerControl.h"
#include "support/TempDir.h"
#include "uikit/GGraph.h"
#include "uikit/GRoot.h"

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    glm::vec3 At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return glm::vec3(rgba[i], rgba[i + 1], rgba[i + 2]) / 255.0f;
    }
    // Mean colour of a small square around a viewport point (origin bottom left).
    glm::vec3 Around(glm::vec2 viewport, int half = 3) const {
        const int cx = static_cast<int>(viewport.x * width);
        const int cy = static_cast<int>((1.0f - viewport.y) * height);
        glm::vec3 sum(0.0f);
        int n = 0;
        for (int y = cy - half; y <= cy + half; ++y)
            for (int x = cx - half; x <= cx + half; ++x)
                if (x >= 0 && y >= 0 && x < width && y < height) {
                    sum += At(x, y);
                    ++n;
                }
        return n ? sum / static_cast<float>(n) : sum;
    }
};

Picture Load(const std::filesystem::path& path) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
    if (data) p.rgba.assign(data, data + static_cast<size_t>(p.width) * p.height * 4);
    stbi_image_free(data);
    return p;
}

// Distance of a colour from the segment between two colours (the sky between its top and
// its horizon).
float DistanceToSegment(glm::vec3 c, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 ab = b - a;
    const float t = glm::clamp(glm::dot(c - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    return glm::length(c - (a + ab * t));
}

glm::vec3 Chroma(glm::vec3 c) { return c / std::max(c.r + c.g + c.b, 1e-3f); }

glm::vec3 Colour(const std::string& path, const char* property) {
    auto m = eng::Material::Shared(path);
    return m ? glm::vec3(m->GetColor(property)) : glm::vec3(-1.0f);
}

constexpr GameMaterialId kThemes[] = {GameMaterialId::Green, GameMaterialId::Blue, GameMaterialId::Pink,
                                      GameMaterialId::Red, GameMaterialId::Yellow};

class WindowedGameDisplayTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
    }
    // The first frame of a race of `level` in a small window, to `shot`.
    WindowedGame::Options FirstFrame(int level) const {
        WindowedGame::Options o;
        o.packageRoot = KORVEL_ASSETS_DIR;
        o.dataDir = dir.Path() / "data";
        o.seed = 7;
        o.level = level;
        o.window.size = {360, 640};
        o.screenshot = shot.string();
        o.screenshotAt = 0.0;
        return o;
    }
    test::TempDir dir;
    std::filesystem::path shot = dir.Path() / "race.png";
};

TEST_P(WindowedGameDisplayTest, TheFirstRaceFrameShowsTheThemeAndFourRacers) {
    WindowedGame game(FirstFrame(GetParam()));
    ASSERT_TRUE(game.Open());
    ASSERT_TRUE(game.RunStartup()) << "the preload window hands over to the race screen";
    // The scene alone: the race screen's tap label lies over the racers' feet.
    WindowExtend* screen = WindowManager::GetWindow(WindowId::KORVEL);
    ASSERT_NE(screen, nullptr);
    screen->SetVisible(false);
    ASSERT_EQ(game.Run(), 0);
    const Picture picture = Load(shot);
    ASSERT_EQ(picture.width, eng::Screen::Width());
    ASSERT_GT(picture.height, 0);

    const GameControl* control = GameControl::inst();
    ASSERT_NE(control, nullptr);
    ASSERT_NE(control->LevelDataOfRace(), nullptr);
    const GameMaterialId theme = control->LevelDataOfRace()->materialId;

    // The top of the picture is this theme's sky, and nearer to it than to any other's.
    const glm::vec3 top = picture.Around({0.5f, 0.99f});
    auto skyDistance = [&](GameMaterialId id) {
        const std::string path = AssetPrefabsManager::GetSkyBoxMaterialPath(id);
        return DistanceToSegment(top, Colour(path, "_TopColor"), Colour(path, "_HorizonColor"));
    };
    EXPECT_LT(skyDistance(theme), 0.08f) << "top pixel " << top.r << " " << top.g << " " << top.b;
    for (GameMaterialId other : kThemes) {
        if (AssetPrefabsManager::GetSkyBoxMaterialPath(other) == AssetPrefabsManager::GetSkyBoxMaterialPath(theme))
            continue;
        EXPECT_LT(skyDistance(theme), skyDistance(other)) << "theme " << static_cast<int>(other);
    }

    const eng::Camera* camera = eng::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const float aspect = static_cast<float>(picture.width) / static_cast<float>(picture.height);
    auto viewport = [&](glm::vec3 world) { return glm::vec2(camera->WorldToViewportPoint(world, aspect)); };
    const glm::vec3 road = Chroma(Colour(AssetPrefabsManager::GetRoadMaterialPath(theme), "_Color"));

    std::vector<glm::vec3> bodies;
    for (auto ctrl : {PlayerControlType::Normal, PlayerControlType::Ai_1, PlayerControlType::Ai_2,
                      PlayerControlType::Ai_3}) {
        const PlayerControl* racer = control->GetPlayer(ctrl);
        ASSERT_NE(racer, nullptr);
        const glm::vec3 at = racer->GetTransform().Position();
        const glm::vec2 body = viewport(at + glm::vec3(0.0f, 1.0f, 0.0f));
        ASSERT_TRUE(body.x > 0.0f && body.x < 1.0f && body.y > 0.0f && body.y < 1.0f)
            << "racer " << static_cast<int>(ctrl) << " is out of view";
        bodies.push_back(picture.Around(body, 2));
        // The road shows just behind the racer's feet, in the theme's road colour.
        const glm::vec3 ground = Chroma(picture.Around(viewport(at + glm::vec3(0.0f, 0.0f, -1.4f)), 2));
        EXPECT_LT(glm::length(ground - road), 0.04f) << "racer " << static_cast<int>(ctrl);
    }
    for (size_t a = 0; a < bodies.size(); ++a)
        for (size_t b = a + 1; b < bodies.size(); ++b)
            EXPECT_GT(glm::length(bodies[a] - bodies[b]), 0.25f) << "racers " << a << " and " << b;
}

TEST_F(WindowedGameDisplayTest, WhatIsOnTheUiRootShowsOverTheRace) {
    WindowedGame game(FirstFrame(1));
    ASSERT_TRUE(game.Open());
    ASSERT_TRUE(game.RunStartup()) << "the preload window hands over to the race screen";
    // A magenta square on the left edge, half way down.
    uikit::GRoot& root = uikit::GRoot::Inst();
    auto square = std::make_unique<uikit::GGraph>();
    square->SetSize(120, 120);
    square->DrawRect(120, 120, 0, uikit::Color::Black(), {1, 0, 1, 1});
    square->SetPosition(0, root.Height() / 2);
    root.AddChild(std::move(square));
    ASSERT_EQ(game.Run(), 0);
    const Picture picture = Load(shot);
    ASSERT_GT(picture.width, 0);
    const glm::vec3 inside = picture.Around({0.08f, 0.45f});
    EXPECT_GT(inside.r, 0.95f);
    EXPECT_LT(inside.g, 0.05f);
    EXPECT_GT(inside.b, 0.95f);
    const glm::vec3 sky = picture.Around({0.5f, 0.99f});
    EXPECT_GT(glm::length(sky - glm::vec3(1, 0, 1)), 0.5f) << "the race shows around it";
}

TEST_F(WindowedGameDisplayTest, TheRaceScreenShowsItsOffersOverTheRace) {
    WindowedGame game(FirstFrame(3));
    ASSERT_TRUE(game.Open());
    ASSERT_TRUE(game.RunStartup()) << "the preload window hands over to the race screen";
    ASSERT_EQ(game.Run(), 0);
    const Picture picture = Load(shot);
    auto* screen = dynamic_cast<GameMainWindow*>(WindowManager::GetWindow(WindowId::KORVEL));
    ASSERT_NE(screen, nullptr);
    const auto offers = screen->UpgradeItems();
    ASSERT_FALSE(offers.empty());
    // The card's cream background, just under its top edge.
    const uikit::Vec2 at = uikit::GRoot::Inst().RootToScreen(offers[0]->LocalToRoot({offers[0]->Width() / 2, 12}));
    const glm::vec3 card = picture.Around({at.x / picture.width, 1.0f - at.y / picture.height}, 1);
    EXPECT_LT(glm::length(card - glm::vec3(0xfd, 0xf6, 0xec) / 255.0f), 0.05f)
        << card.r << " " << card.g << " " << card.b;
}

// A green, a blue and a pink level.
INSTANTIATE_TEST_SUITE_P(Themes, WindowedGameDisplayTest, ::testing::Values(1, 2, 4));

} // namespace
