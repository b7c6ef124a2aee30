/*
 * Tests how a camera's view is fitted to the screen's shape, first through the two pure fitting
 * functions and then on a live scene. The scene test sets the screen size, steps the frame loop by
 * hand, and reads back the camera's size after start and after a resize.
 */
#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "game/camera/CameraAutoAdapt.h"
#include "game/camera/CameraComponents.h"
#include "game/camera/CameraManager.h"

namespace {

TEST(CameraAutoAdaptTest, OrthographicSizeWidensOnlyForNarrowScreens) {
    // The size is half the height, while designWidth is a whole width. In the first row 15 /
    // 0.5625 is a height of 26.67, hence a size of 13.33.
    struct Case {
        float size, aspect, designWidth, expected;
    } cases[] = {
        {10.0f, 0.5625f, 15.0f, 15.0f / 0.5625f * 0.5f}, // 11.25 across < 15: zoom out
        {10.0f, 0.5625f, 10.0f, 10.0f},                  // 11.25 across >= 10: as set
        {10.0f, 0.0f, 15.0f, 10.0f},                     // no screen yet
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CameraAutoAdapt::FitOrthographicSize(c.size, c.aspect, c.designWidth), c.expected, 1e-4f)
            << c.aspect << " " << c.designWidth;
}

TEST(CameraAutoAdaptTest, PerspectiveKeepsTheDesignsHorizontalView) {
    const float design = 640.0f / 1136.0f;
    EXPECT_FLOAT_EQ(CameraAutoAdapt::FitFieldOfView(60.0f, design, design), 60.0f);
    EXPECT_FLOAT_EQ(CameraAutoAdapt::FitFieldOfView(60.0f, 1.0f, design), 60.0f) << "wider screens see more";
    const float narrow = 0.45f;
    const float fov = CameraAutoAdapt::FitFieldOfView(60.0f, narrow, design);
    // The tangent of half the vertical angle times the aspect is half the horizontal extent, the
    // quantity that must equal the design's; here the angle opens to about 71.7 degrees.
    const float across = std::tan(glm::radians(fov) * 0.5f) * narrow;
    EXPECT_NEAR(across, std::tan(glm::radians(30.0f)) * design, 1e-5f);
}

TEST(CameraAutoAdaptTest, TheSceneCameraIsFittedAtStartAndAgainWhenTheWindowResizes) {
    eng::SceneManager::Main().UnloadAll();
    eng::RegisterEngineComponents();
    RegisterCameraComponents();
    eng::FrameLoop loop;
    eng::HeadlessRunner runner(loop);
    // Set before the first step, since the fit happens in it: the aspect is 0.45.
    eng::Screen::SetSize(450, 1000); // narrower than the design
    auto* go = eng::GameObject::Create("Main Camera");
    auto* camera = go->AddComponent<eng::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(10.0f);
    auto* fit = go->AddComponent<CameraAutoAdapt>();
    fit->designWidth = 15.0f;
    auto* registry = eng::GameObject::Create("Cameras")->AddComponent<CameraManager>();
    registry->mainCamera = camera;
    runner.Step();
    EXPECT_EQ(CameraManager::inst(), registry);
    EXPECT_EQ(CameraManager::inst()->mainCamera.Get(), camera);
    EXPECT_NEAR(camera->OrthographicSize(), 15.0f / 0.45f * 0.5f, 1e-4f);
    eng::Screen::SetSize(1000, 1000);
    runner.Step();
    // Ten units at aspect 1 show 20 across, enough for 15. Fitting from the earlier 16.67 would
    // have left the view too large.
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 10.0f) << "back to the scene's own size, not the fitted one";
    // Screen size is global and would carry over into later tests.
    eng::Screen::Reset();
    eng::SceneManager::Main().UnloadAll();
}

} // namespace
