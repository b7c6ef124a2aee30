/*
 * Runs the game headless on the shipped content and checks that races finish, repeat exactly for a
 * seed, are not disturbed by the services and leave nothing behind when reset. Trace plays one
 * race in a game of its own and returns the racers' positions, which the comparing tests match
 * sample by sample. The other tests hold a HeadlessGame themselves and step its runner, because
 * windows and service answers arrive over several frames.
 */
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "engine/scene/ObjectTable.h"
#include "game/app/Message.h"
#include "game/app/MsgType.h"
#include "game/main/HeadlessGame.h"
#include "game/progress/KorvelModel.h"
#include "game/race/GameControl.h"
#include "game/services/CommonManager.h"
#include "game/ui/framework/UIPackageName.h"
#include "game/ui/framework/WinTool.h"
#include "game/ui/framework/WindowExtend.h"
#include "game/ui/framework/WindowManager.h"
#include "game/ui/framework/lobby/UISettingFrame.h"
#include "game/vehicles/PlayerControl.h"
#include "support/TempDir.h"
#include "uikit/GButton.h"
#include "uikit/GRoot.h"

namespace {

// Every racer's position after every physics step of one race of `level`, played headless.
std::vector<glm::vec3> Trace(int level, uint32_t seed, std::optional<bool>* won = nullptr,
                             std::optional<GameStartup::Services> services = std::nullopt) {
    // The braces give the assets, the overlay folder, the data folder, the seed and the services,
    // in that order; there is no overlay or data folder here.
    HeadlessGame game({KORVEL_ASSETS_DIR, {}, std::nullopt, seed, services});
    std::vector<glm::vec3> trace;
    game.Runner().SetFrameSeconds(0.02); // one physics step per frame
    HeadlessGame::RaceLimits limits;
    limits.gameSeconds = 120.0;
    limits.afterStep = [&] {
        // Four samples per step in a fixed order, so a failing index can be traced back: sample 10
        // is step 10 / 4 = 2 and racer 10 % 4 = 2, which is Ai_2, both counted from 0.
        for (auto ctrl : {PlayerControlType::Normal, PlayerControlType::Ai_1, PlayerControlType::Ai_2,
                          PlayerControlType::Ai_3})
            trace.push_back(GameControl::inst()->GetPlayerPos(ctrl));
    };
    const auto race = game.PlayRace(level, std::nullopt, limits);
    EXPECT_TRUE(race.setUp);
    EXPECT_FALSE(WindowManager::HasWindowInStage()) << "the race runner plays without the screens";
    // Left untouched when the race hits the time limit, so an optional that is still empty tells
    // the caller that there was no finish.
    if (won && race.ended) *won = race.won;
    return trace;
}

TEST(HeadlessGameTest, ARaceOfTheShippedContentRunsToItsFinish) {
    std::optional<bool> won;
    auto trace = Trace(1, 7, &won);
    ASSERT_FALSE(trace.empty());
    EXPECT_TRUE(won.has_value()) << "the race should end within two minutes of game time";
    // The largest z of all four racers over the whole race, so one racer that gets far enough
    // satisfies the check.
    float furthest = 0;
    for (auto& p : trace) furthest = std::max(furthest, p.z);
    EXPECT_GT(furthest, 20.0f) << "racers move down the track";
}

TEST(HeadlessGameTest, TheSameSeedPlaysTheSameRaceStepForStep) {
    auto first = Trace(3, 42);
    auto second = Trace(3, 42);
    // The sizes come first because the loop indexes both traces by the length of the first; a
    // shorter second one would be read past its end.
    ASSERT_EQ(first.size(), second.size());
    // Compared without a tolerance: even a small rounding difference between the two runs fails.
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "sample " << i;
}

// The settings frame of the shipped Lobby package, as a window of its own.
class SettingsWindow : public WindowExtend {
public:
    explicit SettingsWindow(const std::vector<std::any>&) : WindowExtend(typeid(SettingsWindow)) {}
};

TEST(HeadlessGameTest, AWindowOfTheLobbyPackageOpensOverTheRaceAndItsButtonsTakeClicks) {
    HeadlessGame game({KORVEL_ASSETS_DIR, {}, std::nullopt, 1u});
    ASSERT_TRUE(game.LoadScene("Demo"));
    // The game's start-up has bound the package's classes already; the id is one the game leaves free.
    WinTool::InitWindowPackage(nullptr, UIPackageName::LOBBY,
                               {WinTool::Window::Of<SettingsWindow, UISettingFrame>(WindowId::ASK, "UISettingFrame")});
    WindowManager::Open(WindowId::ASK);
    eng::HeadlessRunner& runner = game.Runner();
    // The limit is a number of frames, not seconds.
    ASSERT_TRUE(runner.RunUntil([] { return WindowManager::IsOpened(WindowId::ASK); }, 5))
        << "the package arrives on a UI tick";
    // The cast gives null unless the pane was built as the class bound above, and the test then
    // stops before it uses the frame's children.
    auto* settings = dynamic_cast<UISettingFrame*>(WindowManager::GetWindow(WindowId::ASK)->ContentPane());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->FindChild("lblVersion")->Text(), "Korvel 0.1");

    // Clicked as a player would: the mouse over the button's middle, through the stage's input.
    auto click = [&](const char* name) {
        uikit::GObject* button = settings->FindChild(name);
        // The assertion returns from the lambda alone, so after a missing button the test carries
        // on with its next check.
        ASSERT_NE(button, nullptr) << name;
        // Half the size is the middle in the button's own coordinates, (50, 20) for one of 100 by
        // 40. It then goes through root coordinates to the screen coordinates that Click is given.
        const uikit::Vec2 at = uikit::GRoot::Inst().RootToScreen(button->LocalToRoot(button->Size() * 0.5f));
        runner.Click({at.x, at.y});
    };
    int rated = 0;
    settings->btnRate->onClick.Add([&](uikit::EventContext&) { ++rated; });
    click("btnRate");
    EXPECT_EQ(rated, 1);
    click("btnClose"); // the frame's own close button
    EXPECT_EQ(WindowManager::GetWindow(WindowId::ASK), nullptr);
    EXPECT_EQ(GameControl::inst()->GameState(), GameProcessState::WaitStart) << "the race waits under the window";
}

TEST(HeadlessGameTest, TheServicesAnswerFrameByFrameAndLeaveTheRaceAsItWas) {
    // The folder has to outlive both games that read it: the one in the block below and the one
    // inside the second Trace.
    test::TempDir config;
    config.Write("services.json", R"({"answer_delay_sec": 0})");
    config.Write("remote_config.json", R"({"values": {"Ignore_Event": "RATE"}})");
    const GameStartup::Services services{config.Path(), {}};
    {
        // The block ends this game before Trace builds its own, since GameControl and the managers
        // are reached through process-wide instances.
        HeadlessGame game({KORVEL_ASSETS_DIR, {}, std::nullopt, 3, services});
        int over = 0;
        const Listener onOver([&](const std::any&) { ++over; });
        Message::AddListener(MsgType::THIRD_DEPENDENCES_OVER, onOver);
        // A wall-clock deadline rather than a number of frames, because the answers do not come
        // from the game's own steps; the short sleep leaves them time to arrive.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!CommonManager::inst().IsIgnoreEvent("RATE") && std::chrono::steady_clock::now() < end) {
            game.Runner().Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(CommonManager::inst().IsIgnoreEvent("RATE")) << "the operators' values arrive in the game";
        EXPECT_EQ(over, 1);
        Message::RemoveListener(MsgType::THIRD_DEPENDENCES_OVER, onOver);
    }
    auto plain = Trace(3, 42);
    // Same level and seed as the plain run, so a service that moved a racer or used up one of the
    // race's random numbers would make the samples part.
    auto served = Trace(3, 42, nullptr, services);
    ASSERT_EQ(plain.size(), served.size());
    for (size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(plain[i], served[i]) << "sample " << i;
}

TEST(HeadlessGameTest, ARaceResetInTheSceneStartsWithWhatAFreshSceneHas) {
    HeadlessGame game({KORVEL_ASSETS_DIR, {}, std::nullopt, 5u});
    using Setup = HeadlessGame::Setup;
    // Handles can be held after their object is gone, which matters here: the first scene's
    // control is replaced while its entry is still to be compared.
    std::vector<eng::Handle<GameControl>> controls;
    std::vector<size_t> objects;
    HeadlessGame::RaceLimits limits;
    // Runs once per race before it starts, so both vectors gain one entry for each setup in the
    // list below, in the same order.
    limits.beforeStart = [&](GameControl& control) {
        controls.emplace_back(&control);
        objects.push_back(eng::ObjectTable::LiveCount());
        return true;
    };
    // As the windowed game plays: a race after a finish is reset in the scene.
    for (Setup setup : {Setup::LoadScene, Setup::ResetInScene, Setup::ResetInScene, Setup::LoadScene,
                        Setup::ResetInScene}) {
        const auto race = game.PlayRace(3, HeadlessGame::Bot{}, limits, setup);
        EXPECT_TRUE(race.ended);
        EXPECT_FALSE(race.botChanges.empty());
    }
    // Load, reset, reset, load, reset makes two scenes: races 1 to 3 share one control, and races
    // 4 and 5 share the next.
    ASSERT_EQ(controls.size(), 5u);
    EXPECT_EQ(controls[1], controls[0]) << "a reset keeps the scene";
    EXPECT_EQ(controls[2], controls[0]);
    EXPECT_NE(controls[3], controls[0]) << "a load replaces it";
    EXPECT_EQ(controls[4], controls[3]);
    // The first finish sound makes the sound object that the game keeps from then on.
    for (size_t i = 2; i < objects.size(); ++i)
        EXPECT_EQ(objects[i], objects[1]) << "race " << i + 1 << " starts with what the last one left behind";
}

} // namespace
