// The game from process start as a player starts it: the first scene, the preload window,
// the race scene and the race screen, races through the screens, and the interface restart
// that loads the first scene again.
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/app/Core.h"
#include "game/app/Message.h"
#include "game/app/MsgType.h"
#include "game/main/GameInit.h"
#include "game/main/HeadlessGame.h"
#include "game/main/InitPreload.h"
#include "game/main/ScreenBot.h"
#include "game/progress/KorvelModel.h"
#include "game/race/GameControl.h"
#include "game/services/AdAgent.h"
#include "game/services/MainThreadDispatcher.h"
#include "game/ui/framework/FGUIInit.h"
#include "game/ui/framework/UIPackageName.h"
#include "game/ui/framework/UITool.h"
#include "game/ui/framework/WindowManager.h"
#include "game/ui/localisation/LangueModel.h"
#include "game/ui/windows/LobbyUtils.h"
#include "game/ui/windows/PreloadWindow.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// Live components of a type in both scenes: the first scene's start-up keeps one of each.
template <class T> std::vector<T*> Live() {
    // Looks at root objects only and skips empty slots and destroyed objects, so a duplicate that
    // has already given way is not counted. A component on a child object would not be found.
    std::vector<T*> found;
    auto& scenes = eng::SceneManager::Main();
    for (eng::Scene* scene : {&scenes.ActiveScene(), &scenes.PersistentScene()})
        for (size_t i = 0; i < scene->RootCount(); ++i)
            if (eng::GameObject* root = scene->Root(i); root && !root->IsDestroyed())
                for (T* c : root->GetComponents<T>()) found.push_back(c);
    return found;
}

struct StartupTest : ::testing::Test {
    // Both folders are declared before the game, so they outlive it even if TearDown does not get
    // as far as its reset.
    test::TempDir data;
    test::TempDir config;
    std::unique_ptr<HeadlessGame> game;
    // What a player would see happen, in order.
    std::vector<std::string> seen;
    int raceScreensOpened = 0;
    int preloadWindowsOpened = 0;
    int servicesReady = 0;
    // What the last look found. A window is counted only when it goes from closed to open between
    // two looks.
    bool screenWas = false;
    bool preloadWas = false;
    std::vector<float> bar; // the preload window's bar, frame by frame
    int sceneListener = 0;
    // Looks at the windows before adding its own entry; the other way round, a window opened
    // earlier in the frame would be listed after the message.
    Listener onAdsUp{[this](const std::any&) {
        NoteWindows();
        seen.push_back("THIRD_INITILIZED");
    }};
    // Writes down the state of both windows at the moment of the message, since by the time a test
    // reads the list the race screen is up.
    Listener onFinish{[this](const std::any&) {
        NoteWindows();
        seen.push_back(std::string("PRELOAD_FINISH, preload window ") +
                       (WindowManager::GetWindow(WindowId::PRELOAD) ? "there" : "gone") + ", race screen " +
                       (WindowManager::GetWindow(WindowId::KORVEL) ? "there" : "not yet"));
    }};
    // Counts instead of recording in the list, so a test can check the number of service starts
    // without fixing where the message falls among the other events.
    Listener onServices{[this](const std::any&) { ++servicesReady; }};

    void SetUp() override {
        // The stand-ins answer at once, on their own threads.
        config.Write("services.json", R"({"answer_delay_sec": 0})");
        game = std::make_unique<HeadlessGame>(HeadlessGame::Options{
            KORVEL_ASSETS_DIR, {}, data.Path(), 5u, GameStartup::Services{config.Path(), {}}, "", true});
        // Attached once the game is built, when the first scene is already awake. The first
        // start's list therefore begins with the preload window, while the restart's list begins
        // with the scene "Preload".
        sceneListener = eng::SceneManager::Main().AddActiveSceneChangedListener(
            [this](const std::string&, const std::string& next) {
                NoteWindows();
                seen.push_back(
                    "scene " + next +
                    (UITool::IsLoaded(UIPackageName::LOBBY) ? " (\"Lobby\" there)" : " (no \"Lobby\")"));
            });
        Message::AddListener(MsgType::THIRD_INITILIZED, onAdsUp);
        Message::AddListener(MsgType::PRELOAD_FINISH, onFinish);
        Message::AddListener(MsgType::THIRD_DEPENDENCES_OVER, onServices);
    }
    void TearDown() override {
        // The listeners capture this fixture, so they come off while it is whole and before the
        // game goes.
        eng::SceneManager::Main().RemoveActiveSceneChangedListener(sceneListener);
        Message::RemoveListener(MsgType::THIRD_INITILIZED, onAdsUp);
        Message::RemoveListener(MsgType::PRELOAD_FINISH, onFinish);
        Message::RemoveListener(MsgType::THIRD_DEPENDENCES_OVER, onServices);
        game.reset();
    }

    // Windows that came or went since the last look; looked at between frames and at every
    // other moment recorded, so that what happens within one frame keeps its order.
    void NoteWindows() {
        const bool preload = WindowManager::IsOpened(WindowId::PRELOAD);
        // The preload window is looked at before the race screen, so if both turned up between two
        // looks, it would be listed first.
        if (preload && !preloadWas) {
            ++preloadWindowsOpened;
            seen.push_back("preload window");
        }
        // Stored when the window is closed too, so that opening it again counts as new; this is
        // how the restart test reaches 2 preload windows.
        preloadWas = preload;
        const bool screen = WindowManager::IsOpened(WindowId::KORVEL);
        if (screen && !screenWas) {
            ++raceScreensOpened;
            seen.push_back("race screen");
        }
        screenWas = screen;
    }
    // One frame, paced a little so that the services' threads keep up as in a played game.
    void Watch() {
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        NoteWindows();
        // The cast of a null pointer is null, so frames without the preload window add nothing and
        // the bar holds samples from the window's lifetime only.
        if (auto* window = dynamic_cast<PreloadWindow*>(WindowManager::GetWindow(WindowId::PRELOAD)))
            bar.push_back(window->ShownProgress());
        // Checked on each watched frame, so a second race screen that lived only for a moment
        // would be noticed too.
        EXPECT_LE(WindowManager::GetWindows(WindowId::KORVEL).size(), 1u);
    }
    // Turns seconds of game time into frames at the default rate, so the limit does not depend on
    // how fast the machine runs. The condition is asked after Watch, so the recorded events
    // include the look on which it becomes true.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        return game->Runner().RunUntil(
            [&] {
                Watch();
                return done();
            },
            static_cast<int>(seconds * eng::FrameLoop::kDefaultFrameRate));
    }
    bool UntilRaceScreen() {
        return RunUntil(
            [] {
                // Both halves are needed: the race screen has to be open, and the preload window
                // has to be gone altogether rather than merely not open.
                return WindowManager::IsOpened(WindowId::KORVEL) &&
                       !WindowManager::GetWindow(WindowId::PRELOAD);
            },
            HeadlessGame::PRELOAD_LIMIT_SECONDS);
    }
};

TEST_F(StartupTest, FromProcessStartThroughThePreloadWindowToTheRaceScreenAndTheSecondRace) {
    // The first scene's components are awake before the first frame, one of each.
    ASSERT_NE(GameInit::inst(), nullptr);
    // Both the active and the persistent scene are searched, so a stray copy in either one would
    // make a count of 2.
    for (size_t n : {Live<GameInit>().size(), Live<Core>().size(), Live<MainThreadDispatcher>().size(),
                     Live<AdAgent>().size(), Live<FGUIInit>().size(), Live<InitPreload>().size()})
        EXPECT_EQ(n, 1u);
    EXPECT_TRUE(Live<InitPreload>().front()->initlized) << "the translations are read as it is made";
    EXPECT_TRUE(Core::IsMainThread());
    EXPECT_FALSE(eng::PlayerPrefs::GetString("FirstAwakeTime").empty());
    EXPECT_FALSE(eng::PlayerPrefs::GetString("dailyData").empty());
    EXPECT_EQ(eng::SceneManager::Main().ActiveScene().Name(), "Preload");
    EXPECT_FALSE(WindowManager::HasWindowInStage()) << "the preload window opens on the first frame";

    ASSERT_TRUE(UntilRaceScreen());
    // The whole list is compared, so an extra, missing or swapped event fails. It fixes two orders
    // above all: the "Lobby" package is there before the race scene comes in, and the race screen
    // opens only after PRELOAD_FINISH.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "preload window", "scene Demo (\"Lobby\" there)", "THIRD_INITILIZED",
                        "PRELOAD_FINISH, preload window gone, race screen not yet", "race screen"}));
    EXPECT_EQ(servicesReady, 1);
    // The bar only grows, from nothing to full.
    ASSERT_FALSE(bar.empty());
    EXPECT_EQ(bar.front(), 0.0f);
    // The last sample is from the last look before the window went, which need not have caught the
    // bar completely full.
    EXPECT_GE(bar.back(), 0.95f);
    for (size_t i = 1; i < bar.size(); ++i) ASSERT_GE(bar[i], bar[i - 1]) << "frame " << i;
    ASSERT_NE(GameControl::inst(), nullptr);
    EXPECT_EQ(GameControl::inst()->GameState(), GameProcessState::WaitStart);
    EXPECT_EQ(Live<GameInit>().size(), 1u) << "kept across the load of the race scene";
    EXPECT_EQ(Live<Core>().size(), 1u);

    // Two races through the screens, as a player taps them.
    const auto* screen = WindowManager::GetWindow(WindowId::KORVEL);
    ScreenBot::Options options;
    options.seed = 5;
    // The bot works on the game's loop and is a local, so it is gone before TearDown ends the
    // game.
    ScreenBot bot(game->Loop(), options);
    ASSERT_TRUE(RunUntil([&] { return bot.RacesDone() >= 1; }, 240.0));
    // A race that is done has left the Start state, so finding Start from here on means that the
    // next race is running.
    ASSERT_TRUE(RunUntil([] { return GameControl::inst()->GameState() == GameProcessState::Start; }, 30.0))
        << "the second race starts";
    EXPECT_EQ(raceScreensOpened, 1);
    EXPECT_EQ(preloadWindowsOpened, 1);
    EXPECT_EQ(WindowManager::GetWindow(WindowId::KORVEL), screen) << "the same race screen all along";
}

TEST_F(StartupTest, TheInterfaceRestartLoadsTheFirstSceneAgainAndKeepsOneOfEachAndTheProgress) {
    // A level other than the first, so that progress lost in the restart would show when the level
    // is read again at the end.
    KorvelModel::inst().SetLevel(3);
    ASSERT_TRUE(UntilRaceScreen());
    const int coins = KorvelModel::inst().GetCoin();
    // Pointers are kept as well as values: a restart that swapped the component for a new one
    // would still count one of each, but the address would differ.
    GameInit* init = GameInit::inst();
    Core* core = Live<Core>().front();
    const std::string daily = eng::PlayerPrefs::GetString("dailyData");
    const std::string firstAwake = eng::PlayerPrefs::GetString("FirstAwakeTime");
    // Drops the events of the first start, so the list compared later holds the restart alone. The
    // counters are not reset and run over both.
    seen.clear();

    // What the first scene brings when it comes in again (its duplicates give way in their Awake).
    struct Snapshot {
        std::vector<GameInit*> inits;
        std::vector<Core*> cores;
        size_t agents = 0, dispatchers = 0;
        // Whether each preload starter has read the texts; they go with the first scene.
        std::vector<bool> starters;
    };
    // Empty until the first scene has come in again, so it also serves as the condition of the
    // wait below.
    std::optional<Snapshot> arrived;
    const int listener = eng::SceneManager::Main().AddActiveSceneChangedListener(
        [&](const std::string&, const std::string& next) {
            // The snapshot belongs to the moment the first scene arrives; a change to another
            // scene must not overwrite it.
            if (next != "Preload") return;
            arrived = Snapshot{Live<GameInit>(),
                               Live<Core>(),
                               Live<AdAgent>().size(),
                               Live<MainThreadDispatcher>().size(),
                               {}};
            // Copied as flags rather than kept as pointers, which would dangle once the race scene
            // replaces this one.
            for (const InitPreload* starter : Live<InitPreload>())
                arrived->starters.push_back(starter->initlized);
        });
    // Changed before the restart, because the starter reads the texts as it is made and would
    // otherwise read the old language's.
    LangueModel::inst().ChangeLangue("ja");
    LobbyUtils::RestartGame();
    EXPECT_TRUE(WindowManager::GetWindows(WindowId::KORVEL).empty()) << "every window closes";
    EXPECT_FALSE(arrived) << "the first scene comes in on a later frame";
    ASSERT_TRUE(RunUntil([&] { return arrived.has_value(); }, 1.0));
    eng::SceneManager::Main().RemoveActiveSceneChangedListener(listener);
    // One entry with the old address: the copy that the scene brought is already out, and the
    // first component is the one that stayed.
    EXPECT_EQ(arrived->inits, std::vector<GameInit*>{init});
    EXPECT_EQ(arrived->cores, std::vector<Core*>{core});
    EXPECT_EQ(arrived->agents, 1u);
    EXPECT_EQ(arrived->dispatchers, 1u);
    ASSERT_EQ(arrived->starters.size(), 1u);
    EXPECT_TRUE(arrived->starters.front()) << "the new language's texts are read";

    ASSERT_TRUE(UntilRaceScreen());
    // Differs from the first start only at its head: the arrival of "Preload" is now recorded, and
    // the missing "Lobby" shows that the package was let go before the scene came in.
    EXPECT_EQ(seen, (std::vector<std::string>{"scene Preload (no \"Lobby\")", "preload window",
                                              "scene Demo (\"Lobby\" there)", "THIRD_INITILIZED",
                                              "PRELOAD_FINISH, preload window gone, race screen not yet",
                                              "race screen"}));
    EXPECT_EQ(WindowManager::GetWindows(WindowId::KORVEL).size(), 1u);
    EXPECT_EQ(preloadWindowsOpened, 2);
    EXPECT_EQ(GameInit::inst(), init);
    // The 1 is left from the first start. THIRD_INITILIZED does come again, as the list above
    // shows, so the two messages must not be taken for the same signal.
    EXPECT_EQ(servicesReady, 1) << "no service starts again";
    EXPECT_EQ(eng::PlayerPrefs::GetString("dailyData"), daily);
    EXPECT_EQ(eng::PlayerPrefs::GetString("FirstAwakeTime"), firstAwake);
    EXPECT_EQ(LangueModel::inst().langueCode(), "ja");
    EXPECT_EQ(KorvelModel::inst().GetLevel(), 3) << "progress stays";
    EXPECT_EQ(KorvelModel::inst().GetCoin(), coins);
    ASSERT_NE(GameControl::inst(), nullptr);
    EXPECT_EQ(GameControl::inst()->GameState(), GameProcessState::WaitStart);
}

} // namespace

namespace {

TEST(StartupRestartTest, AFirstSceneThatCannotBeReadIsToldAndTheInterfaceStillComesBack) {
    test::TempDir overlay;
    // The overlay's file takes the place of the shipped first scene and is not valid JSON, so the
    // restart's attempt to load it has to fail.
    overlay.Write("Scenes/Preload.json", "{ not a scene");
    test::TempDir data;
    HeadlessGame game({KORVEL_ASSETS_DIR, overlay.Path(), data.Path(), 5u});
    // Reaches the race screen although the first scene cannot be read, which leaves the restart as
    // the step under test.
    ASSERT_TRUE(game.OpenRaceScreen());
    // Capturing starts only now, so the error looked for below must come from the restart.
    test::LogCapture log;
    LobbyUtils::RestartGame();
    // The same condition as UntilRaceScreen, written out because this test has no fixture. The
    // restart closes the old windows at once, so the old race screen cannot satisfy it.
    ASSERT_TRUE(game.Runner().RunUntil(
        [] {
            return WindowManager::IsOpened(WindowId::KORVEL) && !WindowManager::GetWindow(WindowId::PRELOAD);
        },
        static_cast<int>(HeadlessGame::PRELOAD_LIMIT_SECONDS * eng::FrameLoop::kDefaultFrameRate)));
    EXPECT_TRUE(
        log.Has("@LobbyUtils->RestartGame the first scene \"Preload\" did not load", eng::LogLevel::Error))
        << log.All();
    EXPECT_EQ(WindowManager::GetWindows(WindowId::KORVEL).size(), 1u);
    EXPECT_NE(GameControl::inst(), nullptr);
}

} // namespace
