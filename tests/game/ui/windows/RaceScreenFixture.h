#pragma once
// The game as a player starts it, headless: a fresh data folder, the race scene and the race
// screen over it. Clicks go through the toolkit's input at the middle of a named part, as a
// mouse would; a race is played to its finish window by the player bot tapping the shape
// buttons, or lost by a racer left on foot.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/Input.h"
#include "game/main/HeadlessGame.h"
#include "game/race/PlayerBot.h"
#include "support/TempDir.h"

class FinishWindow;
class GameMainWindow;
class UIGameMain;
namespace uikit {
class GComponent;
class GObject;
} // namespace uikit

class RaceScreenFixture : public ::testing::Test {
protected:
    ~RaceScreenFixture() override;

    // A new launch on a data folder of this fixture (the same save unless named), at `level`
    // (0: the saved one), in a language for this run.
    void Launch(int level = 0, uint32_t seed = 5, const std::string& save = "data", const std::string& langue = "en_US");
    GameMainWindow& Screen() const;
    UIGameMain& Main() const;
    FinishWindow* Finish() const;

    // The first part of that name at any depth of `within`; fails the test when there is none.
    uikit::GObject* Part(const uikit::GComponent& within, std::string_view name) const;
    std::string Text(const uikit::GComponent& within, std::string_view name) const;
    // A click at the middle of the part; fails the test when it is not on screen.
    void Click(uikit::GObject* part);
    void Click(const uikit::GComponent& within, std::string_view name) { Click(Part(within, name)); }
    void Press(eng::KeyCode key);
    void PressPad(eng::PadButton button);
    void RunSeconds(double seconds);
    // Frames until `done` holds, at most `seconds` of game time; whether it held.
    bool RunUntil(const std::function<bool()>& done, double seconds = 60.0);

    // Taps the start and races to the finish window: with the bot choosing the shapes (the
    // levels here are won so), or with the racer left on foot (lost).
    void RaceToFinish(bool drive);
    // Until the finish window offers its choice.
    void WaitForOffer();

    test::TempDir dir;
    std::unique_ptr<HeadlessGame> game;
    std::unique_ptr<PlayerBot> bot;
};
