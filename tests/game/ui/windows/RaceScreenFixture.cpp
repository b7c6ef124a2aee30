/*
 * Starts a headless game in the fixture's data folder and turns a test's actions into queued input
 * and stepped frames. Launch comes before the other calls, as they go through the game it creates
 * or the windows that game opens. Time is game time, which moves on when the runner steps.
 */
#include "game/ui/windows/RaceScreenFixture.h"

#include "engine/core/Clock.h"
#include "game/main/ScreenBot.h"
#include "game/progress/KorvelModel.h"
#include "game/race/GameControl.h"
#include "game/ui/framework/WindowManager.h"
#include "game/ui/framework/lobby/UIFinishFrame.h"
#include "game/ui/framework/lobby/UIGameMain.h"
#include "game/ui/windows/FinishWindow.h"
#include "game/ui/windows/GameMainWindow.h"
#include "game/ui/windows/UIChangeShapeBtn.h"
#include "uikit/Controller.h"
#include "uikit/GRoot.h"

RaceScreenFixture::~RaceScreenFixture() {
    // The bot is attached to the game's loop, so it goes first.
    bot.reset();
    game.reset();
}

void RaceScreenFixture::Launch(int level, uint32_t seed, const std::string& save, const std::string& langue) {
    bot.reset();
    // Freed before the new game is built; assigning alone would construct the second one while the
    // first still lived.
    game.reset();
    game =
        std::make_unique<HeadlessGame>(HeadlessGame::Options{KORVEL_ASSETS_DIR, {}, dir.Path() / save, seed, {}, langue});
    if (level > 0) KorvelModel::inst().SetLevel(level);
    ASSERT_TRUE(game->OpenRaceScreen());
}

GameMainWindow& RaceScreenFixture::Screen() const {
    auto* screen = dynamic_cast<GameMainWindow*>(WindowManager::GetWindow(WindowId::KORVEL));
    // An ASSERT needs a function returning void, so a missing window is reported with EXPECT here.
    EXPECT_NE(screen, nullptr);
    return *screen;
}

UIGameMain& RaceScreenFixture::Main() const {
    return *Screen().Panel();
}

FinishWindow* RaceScreenFixture::Finish() const {
    // Null while the finish window is not open, which the waits below use as their condition.
    return dynamic_cast<FinishWindow*>(WindowManager::GetWindow(WindowId::FINISH));
}

uikit::GObject* RaceScreenFixture::Part(const uikit::GComponent& within, std::string_view name) const {
    uikit::GObject* part = within.FindChild(name);
    EXPECT_NE(part, nullptr) << name;
    return part;
}

std::string RaceScreenFixture::Text(const uikit::GComponent& within, std::string_view name) const {
    uikit::GObject* part = Part(within, name);
    return part ? part->Text() : std::string();
}

void RaceScreenFixture::Click(uikit::GObject* part) {
    ASSERT_NE(part, nullptr);
    // A part can be visible itself and still sit in a hidden parent, so its whole chain up to the
    // root is checked.
    bool shown = part->Root() != nullptr;
    for (const uikit::GObject* o = part; o; o = o->Parent()) shown = shown && o->Shown();
    ASSERT_TRUE(shown) << part->Name() << " is not on screen";
    const uikit::Vec2 at = uikit::GRoot::Inst().RootToScreen(part->LocalToRoot(part->Size() * 0.5f));
    game->Runner().Click({at.x, at.y});
}

void RaceScreenFixture::Press(eng::KeyCode key) {
    // Press and release go into separate steps, so one frame runs with the key down.
    game->Runner().QueueInput([key](eng::Input& input) { input.KeyPressed(key); });
    game->Runner().Step();
    game->Runner().QueueInput([key](eng::Input& input) { input.KeyReleased(key); });
    game->Runner().Step();
}

void RaceScreenFixture::PressPad(eng::PadButton button) {
    game->Runner().QueueInput([button](eng::Input& input) { input.PadPressed(button); });
    game->Runner().Step();
    game->Runner().QueueInput([button](eng::Input& input) { input.PadReleased(button); });
    game->Runner().Step();
}

void RaceScreenFixture::RunSeconds(double seconds) {
    game->Runner().RunSeconds(seconds);
}

bool RaceScreenFixture::RunUntil(const std::function<bool()>& done, double seconds) {
    const double end = game->Time() + seconds;
    // The inner condition also stops on timeout, so done() is asked again to tell success from a
    // wait that ran out. The deadline is in game time; the large number caps the steps.
    return game->Runner().RunUntil([&] { return done() || game->Time() > end; }, 1'000'000) && done();
}

void RaceScreenFixture::RaceToFinish(bool drive) {
    // A bot from an earlier race of the same launch is kept; Launch drops it with its game.
    if (drive && !bot) {
        bot = std::make_unique<PlayerBot>(GameControl::inst(), PlayerBot::DEFAULT_REACTION, 0.0f, 1);
        bot->tap = [this](PlayerType shape) {
            // The buttons are looked up at the moment of the tap, because they are built anew for
            // a race.
            for (UIChangeShapeBtn* button : Screen().ChangeButtons())
                if (button->ChangePlayerType() == shape) ScreenBot::Tap(button);
        };
        bot->Attach(game->Loop());
    }
    Click(Main().frmClick);
    ASSERT_TRUE(RunUntil([&] { return Finish() != nullptr; }, 120.0))
        << "the race should end within two minutes";
}

void RaceScreenFixture::WaitForOffer() {
    // Finish() is tested first, as the window may not be open yet when the wait begins.
    ASSERT_TRUE(
        RunUntil([&] { return Finish() && Finish()->Panel()->ctrlReward->SelectedIndex() == 1; }, 5.0));
}
