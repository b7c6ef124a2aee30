/*
 * Opens a real SDL window and checks that the platform fills in Screen and turns queued SDL events
 * into Input state and loop requests. The test pushes events into SDL's own queue, and PumpEvents
 * then drains them. Without a display it is skipped.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL.h>

#include "engine/loop/FrameLoop.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlPlatform.h"

namespace {

struct SdlPlatformDisplayTest : ::testing::Test {
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
    }
    // Open writes to the static Screen, so the size and insets must not leak into later tests.
    void TearDown() override { eng::Screen::Reset(); }
};

TEST_F(SdlPlatformDisplayTest, OpensAWindowAndTurnsEventsIntoInputAndLoopCalls) {
    eng::WindowSettings settings;
    settings.size = {120, 213};
    settings.insets = {0, 10, 0, 5};
    auto opened = eng::SdlPlatform::Open(settings);
    ASSERT_NE(opened, nullptr);
    // The loop takes ownership below; this pointer stays good for as long as the loop lives.
    auto* platform = opened.get();
    EXPECT_FALSE(platform->IsHeadless());
    EXPECT_EQ(eng::Screen::Width(), platform->DrawableSize().x);
    EXPECT_EQ(eng::Screen::Height(), platform->DrawableSize().y);
    EXPECT_GE(eng::Screen::Width(), 120);
    EXPECT_EQ(eng::Screen::SafeArea().y, 10.0f);
    EXPECT_GT(eng::Screen::Dpi(), 0.0f);

    eng::FrameLoop loop(std::move(opened));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 30;
    click.button.y = 40;
    SDL_PushEvent(&click);
    platform->PumpEvents(loop);
    // The platform reports to the shared Input, not to one the test could pass in.
    const eng::Input& input = eng::Input::Main();
    EXPECT_TRUE(input.GetKeyDown(eng::KeyCode::Escape));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_GT(input.MousePosition().x, 0.0f);
    EXPECT_FALSE(loop.QuitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // A second pump starts a new input frame, which ends the key's down edge but not its hold.
    platform->PumpEvents(loop);
    EXPECT_FALSE(input.GetKeyDown(eng::KeyCode::Escape)); // one frame only
    EXPECT_TRUE(input.GetKey(eng::KeyCode::Escape));
    EXPECT_TRUE(loop.QuitRequested());
    platform->Present();
}

} // namespace
