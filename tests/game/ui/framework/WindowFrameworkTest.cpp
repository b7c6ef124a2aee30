/*
 * Tests the window framework from registration to disposal, on a small package written to a
 * temporary folder. WindowManager::Open builds the window object at once, but its content is
 * created when the package arrives, which takes a Tick() the first time; later opens need none. In
 * between the window counts as opening, and while it fades out as closing, and requests made in
 * those states are refused with a log line. Closing disposes or hides the window, and the memory
 * of a disposed one is freed in a later tick. The managers are process-wide singletons, so the
 * fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <any>

#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/resources/Resources.h"
#include "game/app/Message.h"
#include "game/ui/framework/OcclusionFullWinExtend.h"
#include "game/ui/framework/UIStacker.h"
#include "game/ui/framework/UITool.h"
#include "game/ui/framework/WinTool.h"
#include "game/ui/framework/WindowExtend.h"
#include "game/ui/framework/WindowManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "uikit/GButton.h"
#include "uikit/GGraph.h"
#include "uikit/GRoot.h"
#include "uikit/GTween.h"
#include "uikit/ObjectFactory.h"
#include "uikit/Ticker.h"
#include "uikit/UIPackage.h"

namespace {

// A package "Win" with a full-screen frame (close button, bangs) and a plain panel.
const char* kWinPackage = R"({"name": "Win", "id": "win0", "items": [
  {"name": "Base", "id": "base", "type": "label", "size": [640, 1136], "children": [
     {"type": "graph", "name": "imgBangs", "size": [640, 40]},
     {"type": "button", "name": "btnClose", "src": "Close", "xy": [540, 60]}]},
  {"name": "Close", "id": "cls", "type": "button", "size": [88, 88]},
  {"name": "Framed", "id": "frm", "size": [640, 1136],
   "children": [{"type": "label", "name": "frame", "src": "Base"}]},
  {"name": "Plain", "id": "pln", "size": [400, 300], "children": [{"type": "graph", "name": "imgBg", "size": [400, 300]}]}
]})";

struct Content {
    static std::unique_ptr<uikit::GComponent> CreateInstance() { return uikit::UIPackage::CreateObject("Win", "Framed"); }
};
// Content without a "frame" child, so a window that uses it has a null Frame().
struct PlainContent {
    static std::unique_ptr<uikit::GComponent> CreateInstance() { return uikit::UIPackage::CreateObject("Win", "Plain"); }
};

// Counted by FinishLike alone; the other window classes leave them untouched.
int g_built = 0, g_disposed = 0;

class FinishLike : public WindowExtend {
public:
    explicit FinishLike(const std::vector<std::any>& values) : WindowExtend(typeid(FinishLike)) {
        // Keeps the first open argument, so a test can tell which Open call built the window. An
        // argument that is not a bool makes any_cast throw.
        won = !values.empty() && std::any_cast<bool>(values[0]);
        fitType = FitScreen::FullScreen;
        ++g_built;
    }
    void Dispose() override {
        ++g_disposed;
        WindowExtend::Dispose();
    }
    bool won = false;
};

class Centred : public WindowExtend {
public:
    explicit Centred(const std::vector<std::any>&) : WindowExtend(typeid(Centred)) {}
};

class Modal : public WindowExtend {
public:
    explicit Modal(const std::vector<std::any>&) : WindowExtend(typeid(Modal)) {
        useModal = true;
        closeWhenClickModal = true;
        closeWhenEscape = true;
    }
};

class NoFit : public WindowExtend {
public:
    // None is a fit type the layout does not handle, so opening this window logs a warning.
    explicit NoFit(const std::vector<std::any>&) : WindowExtend(typeid(NoFit)) { fitType = FitScreen::None; }
};

class Many : public WindowExtend {
public:
    explicit Many(const std::vector<std::any>&) : WindowExtend(typeid(Many)) {}
};

class Full : public OcclusionFullWinExtend {
public:
    explicit Full(const std::vector<std::any>&) : OcclusionFullWinExtend(typeid(Full)) { fitType = FitScreen::FullScreen; }
    // The flags this window was told, in order; a test compares the whole list, so an extra call
    // shows up too.
    std::vector<bool> told;

protected:
    void OnUpdateOcclus(bool show) override { told.push_back(show); }
};

class WindowFrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registrations outlive a test unless they are reset, and registering an id twice logs a
        // warning and keeps the old entry.
        Reset();
        dir.Write("UI/Win.json", kWinPackage);
        eng::Resources::SetRoots(dir.Path());
        // Ties each id to a window class, a content class and a name. The ids are borrowed from
        // the game; what matters is the class behind each. The trailing true on RATE_US lets
        // several of its windows be open together.
        WinTool::InitWindowPackage(nullptr, "Win",
                                   {WinTool::Window::Of<FinishLike, Content>(WindowId::FINISH, "UIFinishFrame"),
                                    WinTool::Window::Of<Centred, PlainContent>(WindowId::SETTING, "UISettingFrame"),
                                    WinTool::Window::Of<NoFit, PlainContent>(WindowId::LANGUE, "UILanguageFrame"),
                                    WinTool::Window::Of<Many, PlainContent>(WindowId::RATE_US, "UIRateFrame", true),
                                    WinTool::Window::Of<Full, Content>(WindowId::KORVEL, "UIGameMain"),
                                    WinTool::Window::Of<Modal, PlainContent>(WindowId::CONTACT_US, "UIContactUsFrame")});
    }
    void TearDown() override {
        Reset();
        // The temporary folder is deleted along with the fixture, so the roots must not go on
        // pointing at it.
        eng::Resources::SetRoots(KORVEL_ASSETS_DIR);
    }
    static void Reset() {
        WindowManager::ResetInstance();
        UITool::ResetInstance();
        uikit::GRoot::ResetInstance();
        uikit::UIPackage::RemoveAllPackages();
        uikit::GTween::KillAll();
        Message::ResetInstance();
        eng::Screen::Reset();
        // Zeroed last, so that windows disposed by the resets above are not counted in the next
        // test.
        g_built = g_disposed = 0;
    }
    // One UI tick: packages arrive, tweens and freed windows move on.
    static void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) uikit::Ticker::Advance(0.02f);
    }
    // Destroyed after TearDown has run, so the package file is there for the whole test.
    test::TempDir dir;
};

TEST_F(WindowFrameworkTest, SecondOpenBeforeThePackageArrivesIsRefused) {
    test::LogCapture log;
    WindowManager::Open(WindowId::FINISH, {true});
    WindowManager::Open(WindowId::FINISH, {false});
    EXPECT_TRUE(log.Has("@WindowManager can't open opening window 14", eng::LogLevel::Warning)) << log.All();
    // The window object exists already, although its package has not arrived.
    EXPECT_EQ(g_built, 1);
    EXPECT_TRUE(WindowManager::IsOpening(WindowId::FINISH));
    Tick();
    EXPECT_TRUE(WindowManager::IsOpened(WindowId::FINISH));
    EXPECT_FALSE(WindowManager::IsOpening(WindowId::FINISH));
    auto* w = static_cast<FinishLike*>(WindowManager::GetWindow(WindowId::FINISH));
    ASSERT_NE(w, nullptr);
    // true came with the first Open, so the refused second call did not replace the arguments.
    EXPECT_TRUE(w->won);
    EXPECT_TRUE(w->IsShowing());
    EXPECT_NE(w->ContentPane(), nullptr);
}

TEST_F(WindowFrameworkTest, OpeningAShownWindowChangesNothing) {
    int opened = 0;
    WindowManager::Open(WindowId::FINISH, [&] { ++opened; }, {true});
    Tick();
    test::LogCapture log;
    WindowManager::Open(WindowId::FINISH, [&] { ++opened; }, {false});
    EXPECT_TRUE(log.Has("@WindowManager window has added into stage 14")) << log.All();
    // The second callback is dropped: an Open that changes nothing does not report the window as
    // opened.
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(g_built, 1);
    EXPECT_EQ(WindowManager::GetWindows(WindowId::FINISH).size(), 1u);
}

TEST_F(WindowFrameworkTest, CloseDisposesAndTheNextOpenBuildsANewWindow) {
    WindowManager::Open(WindowId::FINISH, {true});
    Tick();
    WindowExtend* first = WindowManager::GetWindow(WindowId::FINISH);
    ASSERT_NE(first, nullptr);
    // No fade is set, so disposal happens inside this call and the closing state is over when it
    // returns. The pointer must not be used after the next tick.
    first->Close();
    EXPECT_EQ(g_disposed, 1);
    EXPECT_FALSE(WindowManager::IsOpened(WindowId::FINISH));
    EXPECT_FALSE(WindowManager::IsClosing(WindowId::FINISH));
    EXPECT_EQ(WindowManager::GetWindow(WindowId::FINISH), nullptr);
    EXPECT_TRUE(uikit::GRoot::Inst().Windows().empty());
    WindowManager::Open(WindowId::FINISH, {false});
    EXPECT_EQ(g_built, 2);
    auto* second = static_cast<FinishLike*>(WindowManager::GetWindow(WindowId::FINISH));
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->won);
    EXPECT_TRUE(WindowManager::IsOpened(WindowId::FINISH)); // package already there: opens at once
    Tick(); // the first window's memory goes here
}

TEST_F(WindowFrameworkTest, CloseButtonOfTheFrameClosesTheWindowFromItsOwnClick) {
    WindowManager::Open(WindowId::FINISH, {true});
    Tick();
    uikit::GRoot& root = uikit::GRoot::Inst();
    // btnClose sits at (540, 60) of the frame, 88 x 88.
    root.TouchBegin({580, 100});
    root.TouchEnd({580, 100});
    // Disposed while its own button is still handling the click, which works because the memory is
    // freed later, in the Tick below.
    EXPECT_EQ(g_disposed, 1);
    EXPECT_EQ(WindowManager::GetWindow(WindowId::FINISH), nullptr);
    Tick();
}

TEST_F(WindowFrameworkTest, UnregisteredAndDoubleRegisteredIdsAreLogged) {
    test::LogCapture log;
    // AD_BREAK is not among the ids that SetUp registers.
    WindowManager::Open(WindowId::AD_BREAK);
    EXPECT_TRUE(log.Has("@WindowManager unregister 3", eng::LogLevel::Warning));
    EXPECT_TRUE(uikit::GRoot::Inst().Windows().empty());
    WindowManager::Register(WindowId::FINISH, "Other", nullptr, {}, {}, false);
    EXPECT_TRUE(log.Has("@WindowManager registered 14", eng::LogLevel::Warning));
    // The first registration stands: the package is still "Win", not "Other".
    EXPECT_EQ(WindowManager::GetWindowInfo(WindowId::FINISH)->packageName, "Win");
}

TEST_F(WindowFrameworkTest, ClosingWhileOpeningOrClosingIsRefused) {
    WindowManager::Open(WindowId::FINISH, {true});
    test::LogCapture log;
    WindowManager::Close(WindowId::FINISH, false);
    EXPECT_TRUE(log.Has("@WindowManager can't close opening window 14"));
    Tick();
    WindowExtend* w = WindowManager::GetWindow(WindowId::FINISH);
    // With a fade the close takes time, which gives the test a closing state to send requests
    // into.
    w->fadeOutType = FadeOutType::AlphaOut;
    w->Close();
    EXPECT_TRUE(WindowManager::IsClosing(WindowId::FINISH));
    WindowManager::Close(WindowId::FINISH, false);
    EXPECT_TRUE(log.Has("@WindowManager can't close closing window 14"));
    WindowManager::Open(WindowId::FINISH, {true});
    EXPECT_TRUE(log.Has("@WindowManager can't open closing window 14"));
    // 20 ticks of 0.02 s are 0.4 s of UI time. Disposal waits for the end of the fade, hence one
    // disposal after it.
    Tick(20); // the fade ends
    EXPECT_FALSE(WindowManager::IsClosing(WindowId::FINISH));
    EXPECT_EQ(g_disposed, 1);
}

TEST_F(WindowFrameworkTest, HiddenWindowIsShownAgainAsTheSameInstance) {
    WindowManager::Open(WindowId::FINISH, {true});
    Tick();
    WindowExtend* w = WindowManager::GetWindow(WindowId::FINISH);
    // true asks to hide instead of dispose. A hidden window still counts as opened and keeps its
    // place in the manager.
    w->Close(true);
    EXPECT_FALSE(w->IsShowing());
    EXPECT_TRUE(WindowManager::IsOpened(WindowId::FINISH));
    EXPECT_EQ(g_disposed, 0);
    int reopened = 0;
    WindowManager::Open(WindowId::FINISH, [&] { ++reopened; }, {false});
    // Same pointer and no new build. Unlike an Open on a window that is showing, this one does run
    // its callback.
    EXPECT_EQ(WindowManager::GetWindow(WindowId::FINISH), w);
    EXPECT_TRUE(w->IsShowing());
    EXPECT_EQ(reopened, 1);
    EXPECT_FALSE(WindowManager::IsOpening(WindowId::FINISH));
    EXPECT_EQ(g_built, 1);
}

TEST_F(WindowFrameworkTest, LayoutBangsAndFitTypes) {
    // Set before the windows open, so that their first layout already uses this screen.
    uikit::GRoot::Inst().SetScreen(1080, 2340);
    WindowManager::Open(WindowId::FINISH, {true});
    WindowManager::Open(WindowId::SETTING);
    test::LogCapture log;
    WindowManager::Open(WindowId::LANGUE);
    // Layout runs when the package arrives, so the warning about fit type 0 appears in this tick
    // and not in Open.
    Tick();
    EXPECT_TRUE(log.Has("@WindowExtend unhandle fitType 0", eng::LogLevel::Warning)) << log.All();
    WindowExtend* full = WindowManager::GetWindow(WindowId::FINISH);
    uikit::GRoot& root = uikit::GRoot::Inst();
    EXPECT_EQ(full->Size(), root.Size());
    // The package gives imgBangs a height of 40; the window shrinks it to nothing on a screen
    // without a notch.
    EXPECT_FLOAT_EQ(full->Frame()->GetChild("imgBangs")->Height(), 0); // no notch
    WindowExtend* centred = WindowManager::GetWindow(WindowId::SETTING);
    EXPECT_EQ(centred->Frame(), nullptr);
    EXPECT_FLOAT_EQ(centred->X(), (root.Width() - 400) / 2);
    // Windows that are already open must be laid out again when the screen changes: the 400 wide
    // panel moves to (1280 - 400) / 2 = 440.
    root.SetScreen(1280, 1136);
    EXPECT_FLOAT_EQ(centred->X(), (1280 - 400) / 2.0f);
    EXPECT_EQ(full->Size(), root.Size());
}

TEST_F(WindowFrameworkTest, MultiOpenWindowsAreNotTrackedAndAlwaysDisposed) {
    WindowManager::Open(WindowId::RATE_US, {true});
    WindowManager::Open(WindowId::RATE_US, {true});
    Tick();
    auto uuids = WindowManager::GetWindows(WindowId::RATE_US);
    ASSERT_EQ(uuids.size(), 2u);
    // False with two of them on screen: for multi-open ids the windows are found through
    // GetWindows and closed by uuid.
    EXPECT_FALSE(WindowManager::IsOpened(WindowId::RATE_US));
    test::LogCapture log;
    // true asks to hide, which a multi-open window does not support. An error is logged and the
    // window is disposed all the same, leaving one.
    WindowManager::Close(uuids[0], true);
    EXPECT_TRUE(log.Has("@WindowExtend multi open window must be dispose when close!", eng::LogLevel::Error));
    EXPECT_EQ(WindowManager::GetWindows(WindowId::RATE_US).size(), 1u);
    WindowManager::CloseAllWindow();
    EXPECT_TRUE(WindowManager::GetWindows(WindowId::RATE_US).empty());
    WindowManager::Close(uuids[0], false); // stale uuid: logged, nothing else
    EXPECT_TRUE(log.Has("@WindowManager no window"));
}

TEST_F(WindowFrameworkTest, FadesRunAndTheWindowOpensAtTheirStart) {
    // A window with fades: onOpened fires when the show starts; input waits for the end.
    WindowManager::Open(WindowId::FINISH, {true});
    WindowExtend* w = WindowManager::GetWindow(WindowId::FINISH);
    // Set between Open and the tick: the window object exists, but showing, and so the fade, has
    // not begun.
    w->fadeInType = FadeInType::UpIn;
    Tick();
    EXPECT_TRUE(WindowManager::IsOpened(WindowId::FINISH));
    EXPECT_FALSE(w->ContentPane()->Touchable());
    // Starts above its resting place, so Y is negative until the fade has brought it down to 0.
    EXPECT_LT(w->ContentPane()->Y(), 0);
    // 40 ticks of 0.02 s, 0.8 s in all, are enough for the fade to end and for touch to come back.
    Tick(40);
    EXPECT_TRUE(w->ContentPane()->Touchable());
    EXPECT_FLOAT_EQ(w->ContentPane()->Y(), 0);
    EXPECT_FLOAT_EQ(w->Alpha(), 1);
}

TEST_F(WindowFrameworkTest, OwnModalLayerCoversTheRootAndClosesOnTapOrBackKey) {
    uikit::GRoot& root = uikit::GRoot::Inst();
    WindowManager::Open(WindowId::CONTACT_US);
    Tick();
    WindowExtend* w = WindowManager::GetWindow(WindowId::CONTACT_US);
    ASSERT_NE(w->modalLayer, nullptr);
    EXPECT_EQ(w->GetChildAt(0), static_cast<uikit::GObject*>(w->modalLayer)); // bottom-most
    // The panel is smaller than the root and centred, so the layer has to be shifted back by the
    // window's own position to reach the root's corner.
    uikit::Vec2 topLeft = w->modalLayer->LocalToRoot({0, 0});
    EXPECT_NEAR(topLeft.x, 0, 1e-3);
    EXPECT_NEAR(topLeft.y, 0, 1e-3);
    EXPECT_EQ(w->modalLayer->Size(), root.Size());
    // A tap near the root's corner hits the layer and not the panel, so closeWhenClickModal
    // applies.
    root.TouchBegin({10, 10});
    root.TouchEnd({10, 10});
    EXPECT_EQ(WindowManager::GetWindow(WindowId::CONTACT_US), nullptr);
    Tick();

    // The package is loaded by now, so the window is open without a tick and can take the key at
    // once.
    WindowManager::Open(WindowId::CONTACT_US);
    // Starts a new input frame first, so that the key counts as pressed in the frame that
    // root.Update() looks at.
    eng::Input::Main().BeginFrame();
    eng::Input::Main().KeyPressed(eng::KeyCode::Escape);
    root.Update();
    EXPECT_EQ(WindowManager::GetWindow(WindowId::CONTACT_US), nullptr);
    // Input is shared by the whole process and Reset() of the fixture does not touch it, so the
    // key is cleared here.
    eng::Input::Main().Reset();
    Tick();
}

TEST_F(WindowFrameworkTest, OcclusionUpdateTellsTheTopFullWindow) {
    WindowManager::Open(WindowId::KORVEL);
    // Shown above the other window, but not an OcclusionFullWinExtend, so the update passes it
    // over and still reaches the window below.
    WindowManager::Open(WindowId::FINISH, {true});
    Tick();
    auto* full = static_cast<Full*>(WindowManager::GetWindow(WindowId::KORVEL));
    UIStacker::OcclusionFullWinUpdate(false);
    UIStacker::OcclusionFullWinUpdate(true);
    // A call with false tells the window true, and a call with true tells it false. Nothing else
    // is in the list, so opening the windows told it nothing.
    EXPECT_EQ(full->told, (std::vector<bool>{true, false}));
    full->told.clear();
    full->Close();
    // Reading the closed window is valid here because no tick has run since Close to free it.
    EXPECT_TRUE(full->told.empty()); // it is closing, so it is skipped
}

TEST_F(WindowFrameworkTest, PackageWaitersAreCalledOnceEachInOrder) {
    std::vector<int> calls;
    struct Waiter {
        std::vector<int>* calls;
        int n;
        void Done() { calls->push_back(n); }
    } a{&calls, 1}, b{&calls, 2};
    UITool::LoadUIPackage("Win", UITool::Callback::Bind(&a, &Waiter::Done), true, "");
    UITool::LoadUIPackage("Win", UITool::Callback::Bind(&b, &Waiter::Done), true, "");
    // The same object and method as the first call. It is not queued twice, so the list below
    // holds 1 a single time.
    UITool::LoadUIPackage("Win", UITool::Callback::Bind(&a, &Waiter::Done), true, "");
    EXPECT_TRUE(UITool::IsLoading("Win"));
    Tick();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    UITool::LoadUIPackage("Win", UITool::Callback::Bind(&b, &Waiter::Done), true, "");
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2})); // loaded: called at once

    test::LogCapture log;
    UITool::LoadUIPackage("Nowhere", UITool::Callback::Bind(&a, &Waiter::Done), true, "");
    Tick();
    EXPECT_TRUE(log.Has("Nowhere", eng::LogLevel::Error));
    // The waiter is called even though the load failed; the last entry before was 2. A waiter
    // therefore has to ask IsLoaded before it uses the package.
    EXPECT_EQ(calls.back(), 1);
    EXPECT_FALSE(UITool::IsLoaded("Nowhere"));
}

TEST_F(WindowFrameworkTest, RemoveAllPackageKeepsPersistentOnes) {
    dir.Write("UI/Other.json", R"({"name": "Other", "items": []})");
    UITool::LoadUIPackage("Win", false);
    // A package asked for once with false stays persistent: this later true does not make it
    // removable.
    UITool::LoadUIPackage("Win", true);
    UITool::LoadUIPackage("Other", true);
    Tick();
    ASSERT_TRUE(UITool::IsLoaded("Win"));
    ASSERT_TRUE(UITool::IsLoaded("Other"));
    UITool::RemoveAllPackage();
    // The tool's own record and the toolkit's package list have to agree, so both are checked for
    // each package.
    EXPECT_TRUE(UITool::IsLoaded("Win"));
    EXPECT_NE(uikit::UIPackage::GetByName("Win"), nullptr);
    EXPECT_FALSE(UITool::IsLoaded("Other"));
    EXPECT_EQ(uikit::UIPackage::GetByName("Other"), nullptr);
}

} // namespace
