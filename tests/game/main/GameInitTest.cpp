/*
 * Drives the start-up component inside a bare frame loop and checks three duties: starting the
 * game once, passing the process's error logs to crash reporting, and announcing pauses. The
 * fixture registers the components and owns the loop; each test then makes the component and calls
 * Core::inst() before it checks anything. Work that waits for a frame, such as starting the
 * services or reporting an error from another thread, shows only after RunFrame.
 */
#include "game/main/GameInit.h"

#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/app/CharModel.h"
#include "game/app/Core.h"
#include "game/app/DailyDataModel.h"
#include "game/app/Message.h"
#include "game/app/MsgType.h"
#include "game/main/GameComponents.h"
#include "game/services/MainThreadDispatcher.h"
#include "game/services/ThirdSDK.h"
#include "game/services/sdk/BuglyManager.h"
#include "game/ui/framework/WinTool.h"
#include "support/LogCapture.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

struct GameInitTest : test::ServicesFixture {
    std::unique_ptr<eng::FrameLoop> loop;

    void SetUp() override {
        ServicesFixture::SetUp();
        RegisterGameComponents();
        loop = std::make_unique<eng::FrameLoop>();
        // Starts from 0, so the 45 read in the first test must have been set during start-up.
        loop->SetTargetFrameRate(0);
    }
    void TearDown() override {
        // The reset runs while the loop still exists; the loop goes next and the services fixture
        // last.
        eng::ProcessReset::All();
        loop.reset();
        ServicesFixture::TearDown();
    }
    // With the dispatcher the first scene carries for the services.
    static GameInit* MakeGameInit() {
        if (!MainThreadDispatcher::Exists())
            eng::GameObject::Create("MainThreadDispatcher")->AddComponent<MainThreadDispatcher>();
        return eng::GameObject::Create("GameInit")->AddComponent<GameInit>();
    }
};

TEST_F(GameInitTest, TheFirstInstanceStartsTheGameOnceAndADuplicateTakesNoPart) {
    GameInit* init = MakeGameInit();
    Core::inst();
    EXPECT_EQ(GameInit::inst(), init);
    EXPECT_EQ(loop->TargetFrameRate(), 45);
    EXPECT_TRUE(WinTool::isRegiste);
    EXPECT_TRUE(CharModel::inst().isFirstAwake);
    // The preference keeps the time as decimal text; the model holds the same moment as a number,
    // compared further down.
    EXPECT_EQ(eng::PlayerPrefs::GetString("FirstAwakeTime"), "1700000000");
    EXPECT_EQ(DailyDataModel::inst().TotalLoginDay(), 1);
    int over = 0;
    // Kept in a variable because the same object is handed to RemoveListener at the end. It
    // captures a local, so it must be off before the test returns.
    const Listener onOver([&](const std::any&) { ++over; });
    Message::AddListener(MsgType::THIRD_DEPENDENCES_OVER, onOver);
    loop->RunFrame(); // Start: the services
    EXPECT_TRUE(PumpUntil([&] { return over > 0; })) << "the services answer once started";
    loop->RunFrame();
    EXPECT_TRUE(init->DependencesOver());

    // The first scene loaded again brings its own: it goes, and nothing is read or started again.
    const std::string daily = eng::PlayerPrefs::GetString("dailyData");
    // A marker: first-start code run by the duplicate would overwrite this "1", and reading it
    // back in would change the model's 1700000000.
    eng::PlayerPrefs::SetString("FirstAwakeTime", "1");
    eng::GameObject* again = eng::GameObject::Create("GameInit");
    again->AddComponent<GameInit>();
    again->AddComponent<Core>();
    // Freed at the end of the frame: watched through a handle.
    const eng::Handle<eng::GameObject> duplicate(again);
    loop->RunFrame();
    EXPECT_TRUE(duplicate.IsNull());
    EXPECT_EQ(GameInit::inst(), init);
    EXPECT_EQ(eng::PlayerPrefs::GetString("dailyData"), daily);
    EXPECT_EQ(eng::PlayerPrefs::GetString("FirstAwakeTime"), "1");
    EXPECT_EQ(CharModel::inst().firstAwakeTime, 1700000000u);
    // Gives a second round of services time to answer; without the wait the count could still be 1
    // only because the answer was late.
    Pump(0.2);
    EXPECT_EQ(over, 1) << "the services are not started twice";
    Message::RemoveListener(MsgType::THIRD_DEPENDENCES_OVER, onOver);
}

TEST_F(GameInitTest, ErrorsOfTheWholeProcessGoToCrashReportingAndWarningsDoNot) {
    MakeGameInit();
    Core::inst();
    auto& bugly = ThirdSDK::inst().Bugly();
    const int before = bugly.Recorded();
    eng::Log::Warning("@Test a warning");
    eng::Log::Info("@Test a line");
    EXPECT_EQ(bugly.Recorded(), before);
    eng::Log::Error("@Test broken");
    eng::Log::Exception("@Test thrown");
    eng::Log::Assert("@Test impossible");
    EXPECT_EQ(bugly.Recorded(), before + 3);
    EXPECT_EQ(bugly.Last().reason, "@Test impossible");
    EXPECT_EQ(bugly.Last().name, "");

    // From another thread it is reported on the main thread, at the next frame.
    std::thread([] { eng::Log::Error("@Test from a worker"); }).join();
    // The worker has been joined, so its log call is complete; the unchanged count shows that the
    // report is waiting for the main thread.
    EXPECT_EQ(bugly.Recorded(), before + 3);
    loop->RunFrame();
    EXPECT_EQ(bugly.Recorded(), before + 4);
    EXPECT_EQ(bugly.Last().reason, "@Test from a worker");
}

TEST_F(GameInitTest, GoingToTheBackgroundAndBackIsAnnouncedWithItsDirection) {
    MakeGameInit();
    Core::inst();
    loop->RunFrame();
    std::vector<bool> pauses;
    // any_cast throws unless the message carries exactly a bool, so the payload's type is checked
    // as well.
    const Listener onPause([&](const std::any& p) { pauses.push_back(std::any_cast<bool>(p)); });
    Message::AddListener(MsgType::APPLICATION_PAUSE, onPause);
    loop->ApplicationPause(true);
    loop->ApplicationPause(false);
    // Losing focus adds no third entry: the list below holds the two pause calls alone.
    loop->ApplicationFocus(false);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    Message::RemoveListener(MsgType::APPLICATION_PAUSE, onPause);
}

} // namespace
