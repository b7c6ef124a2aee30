// The side windows over a real race screen, headless, driven through the toolkit's input:
// the settings freeze the race, the sound switch, the stars, the support mail, the coin
// flight, the preload window's order and the interface restart after a language change.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/loop/HeadlessPlatform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "game/app/Message.h"
#include "game/app/MsgType.h"
#include "game/app/SoundTool.h"
#include "game/app/TimeManager.h"
#include "game/progress/KorvelModel.h"
#include "game/race/GameControl.h"
#include "game/services/AnalyticsSink.h"
#include "game/services/AppTool.h"
#include "game/ui/framework/WindowManager.h"
#include "game/ui/framework/lobby/UIGameMain.h"
#include "game/ui/framework/lobby/UIGameTipFrame.h"
#include "game/ui/framework/lobby/UILanguageBtn.h"
#include "game/ui/framework/lobby/UILanguageFrame.h"
#include "game/ui/framework/lobby/UILanguageRender.h"
#include "game/ui/framework/lobby/UIMusicBtn.h"
#include "game/ui/framework/lobby/UIRateFrame.h"
#include "game/ui/framework/lobby/UIRateStar.h"
#include "game/ui/framework/lobby/UISettingFrame.h"
#include "game/ui/localisation/LangueModel.h"
#include "game/ui/windows/ContactUsWindow.h"
#include "game/ui/windows/GameMainWindow.h"
#include "game/ui/windows/GameTool.h"
#include "game/ui/windows/PreloadWindow.h"
#include "game/ui/windows/RaceScreenFixture.h"
#include "game/ui/windows/SettingWindow.h"
#include "uikit/Controller.h"
#include "uikit/GImage.h"
#include "uikit/GList.h"
#include "uikit/GRoot.h"
#include "uikit/GTextField.h"

namespace {

// Adds to the race screen fixture what these windows need: opening one and waiting for it, typed
// access to its pane, captured links, a stepped drag and the rating events read back from disk.
// The helpers that touch the platform or queue input work on the fixture's game, so a test
// launches one before calling them.
class SideWindowsTest : public RaceScreenFixture {
protected:
    void Open(WindowId id, const std::vector<std::any>& values = {}) {
        WindowManager::Open(id, values);
        // Opening takes some frames, so the game is run until the window reports itself opened,
        // for 2 seconds at the longest. A failed ASSERT in a helper returns from the helper only;
        // the test that called it still goes on.
        ASSERT_TRUE(RunUntil([id] { return WindowManager::IsOpened(id); }, 2.0)) << static_cast<int>(id);
    }
    template <typename T> T& Content(WindowId id) const {
        // The window must exist when this is called, since its pane is read straight from the
        // lookup, which gives null once a window has closed. T has to be the concrete class of the
        // pane, or the cast yields null and the expectation records it.
        auto* content = dynamic_cast<T*>(WindowManager::GetWindow(id)->ContentPane());
        EXPECT_NE(content, nullptr);
        return *content;
    }
    // Links handed to the desktop; `handled` says whether something opens them.
    void CatchLinks(bool handled = true) {
        // The platform belongs to the running game, so this comes after Launch. A link is recorded
        // whether or not it is reported as handled, and a later call with the other value changes
        // only the answer: links keeps what it has already gathered.
        auto& platform = dynamic_cast<eng::HeadlessPlatform&>(game->Loop().GetPlatform());
        platform.SetUrlHandler([this, handled](const std::string& url) {
            links.push_back(url);
            return handled;
        });
    }
    // A finger down at `from`, dragged across to `to` in steps, lifted there.
    void Drag(uikit::GObject* from, uikit::GObject* to) {
        // Half the size is the object's middle in its own space. It is taken to root space and
        // then to the screen, because touches are queued in screen coordinates.
        auto at = [](uikit::GObject* o) {
            const uikit::Vec2 p = uikit::GRoot::Inst().RootToScreen(o->LocalToRoot(o->Size() * 0.5f));
            return glm::vec2{p.x, p.y};
        };
        // Both ends are worked out before the finger goes down, so whatever the touch changes in
        // the layout cannot bend the path.
        const glm::vec2 a = at(from), b = at(to);
        game->Runner().QueueInput([a](eng::Input& in) { in.TouchBegan(1, a); });
        game->Runner().Step();
        // Eight moves, each an eighth of the way: at i = 4 the finger is halfway, at i = 8 it is
        // exactly at the target, so it lifts where it already rests. Each move gets its own Step
        // and so is seen in a frame of its own, which lets the objects along the way react to the
        // passing finger.
        for (int i = 1; i <= 8; ++i) {
            const glm::vec2 p = a + (b - a) * (i / 8.0f);
            game->Runner().QueueInput([p](eng::Input& in) { in.TouchMoved(1, p); });
            game->Runner().Step();
        }
        game->Runner().QueueInput([b](eng::Input& in) { in.TouchEnded(1, b); });
        game->Runner().Step();
    }
    // Reads the analytics file back as it lies on disk, one JSON object to a line, and keeps the
    // parameters of the rating events in the order they were written. The file gathers over the
    // whole test, so a second prompt's event comes after the first one's.
    std::vector<nlohmann::json> RateEvents() const {
        std::vector<nlohmann::json> events;
        std::ifstream in(dir.Path() / "data" / AnalyticsSink::FILE_NAME);
        for (std::string line; std::getline(in, line);) {
            // With exceptions turned off, a line that is not JSON parses to a discarded value,
            // which is_object() turns away. An object without an "event" key compares as null and
            // is passed over as well.
            auto event = nlohmann::json::parse(line, nullptr, false);
            if (event.is_object() && event["event"] == "RATE") events.push_back(event["params"]);
        }
        return events;
    }
    std::vector<std::string> links;
};

// One page number per star from left to right, 1 for lit and 0 for unlit, so a rating of four
// reads {1, 1, 1, 1, 0}.
std::vector<int> StarPages(const UIRateFrame& frame) {
    std::vector<int> pages;
    for (int i = 0; i < frame.lstStar->NumItems(); ++i)
        pages.push_back(dynamic_cast<UIRateStar*>(frame.lstStar->GetChildAt(i))->ctrlSelected->SelectedIndex());
    return pages;
}

// Percent-decoding, to read back what a link carries.
std::string Decode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Both hex digits must be there: in "%2B" at i = 0 the test is 2 < 3 and the two digits
        // give 43, a plus sign. A percent sign too close to the end is copied as it stands.
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            // Steps over the two digits; the loop's own increment then moves past the last of
            // them.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

TEST_F(SideWindowsTest, TheSettingsFreezeARunningRaceAndItsTimersAndClosingLetsThemGoOn) {
    Launch(1);
    Click(Main().frmClick);
    RunSeconds(2.0);
    GameControl& control = *GameControl::inst();
    ASSERT_EQ(control.GameState(), GameProcessState::Start);
    int fired = 0;
    // Due after 0.2 seconds of game time, far less than the full second spent in the settings
    // below, so a timer that ignored the freeze would certainly have fired by then.
    TimeManager::Add(0.2f, [&fired] { ++fired; }, false);

    Open(WindowId::SETTING);
    EXPECT_EQ(eng::Clock::Main().timeScale(), 0.0f);
    // Read once the window has opened, so the stretch run while it was opening does not count.
    // With the time scale at 0 the position must match exactly, without a tolerance.
    const float z = control.GetPlayerPos(PlayerControlType::Normal).z;
    RunSeconds(1.0);
    EXPECT_EQ(control.GetPlayerPos(PlayerControlType::Normal).z, z) << "the racer stands still";
    EXPECT_EQ(fired, 0) << "a scaled timer waits";

    Click(*WindowManager::GetWindow(WindowId::SETTING)->ContentPane(), "btnClose");
    EXPECT_EQ(WindowManager::GetWindow(WindowId::SETTING), nullptr);
    EXPECT_EQ(eng::Clock::Main().timeScale(), 1.0f);
    // Half a second covers the timer's 0.2 and moves the racer on. The count must be exactly 1:
    // the second spent frozen is not made up for by extra firings.
    RunSeconds(0.5);
    EXPECT_EQ(fired, 1);
    EXPECT_GT(control.GetPlayerPos(PlayerControlType::Normal).z, z);
}

TEST_F(SideWindowsTest, TheSoundButtonFlipsBothSwitchesStoresThemAndShowsOnWhileEitherIsOn) {
    struct Case {
        bool music, sfx;           // muted before
        bool musicAfter, sfxAfter; // muted after
        int page;
        const char* label;
    };
    // Each mute flag is inverted by itself, so a mixed start stays mixed: music sounding with
    // effects muted becomes music muted with effects sounding, and the button still reads ON
    // because one of them can be heard. Only when both end up muted does it show page 0 and OFF.
    const Case cases[] = {
        {false, true, true, false, 1, "ON"},  // music on, effects off: both switch
        {false, false, true, true, 0, "OFF"},
        {true, true, false, false, 1, "ON"},
    };
    Launch(1);
    Click(Main(), "btnSetting");
    ASSERT_TRUE(RunUntil([] { return WindowManager::IsOpened(WindowId::SETTING); }, 2.0));
    auto& frame = Content<UISettingFrame>(WindowId::SETTING);
    for (const Case& c : cases) {
        // Both flags are set afresh for every row, so no case depends on what the click before it
        // left behind.
        SoundTool::inst().SetMusicMute(c.music);
        SoundTool::inst().SetSfxMute(c.sfx);
        Click(frame.btnMusic);
        EXPECT_EQ(SoundTool::inst().musicMute, c.musicAfter);
        EXPECT_EQ(SoundTool::inst().sfxMute, c.sfxAfter);
        // Reads the preferences themselves, where muted is stored as 1 and sounding as 0, so a
        // flip that stayed in memory would fail here.
        EXPECT_EQ(eng::PlayerPrefs::GetInt(SoundTool::PREFS_KEY_MUSIC_MUTE), c.musicAfter ? 1 : 0);
        EXPECT_EQ(eng::PlayerPrefs::GetInt(SoundTool::PREFS_KEY_SFX_MUTE), c.sfxAfter ? 1 : 0);
        EXPECT_EQ(frame.btnMusic->ctrlState->SelectedIndex(), c.page);
        EXPECT_EQ(frame.btnMusic->lblState->Text(), c.label);
    }
    EXPECT_EQ(frame.btnLanguage->lblLanguage->Text(), "English");
}

TEST_F(SideWindowsTest, DraggingAcrossTheStarsLightsThemToTheFingerAndFourStarsOpenTheContactWindow) {
    Launch(1);
    Click(Main(), "btnSetting");
    ASSERT_TRUE(RunUntil([] { return WindowManager::IsOpened(WindowId::SETTING); }, 2.0));
    Click(Content<UISettingFrame>(WindowId::SETTING).btnRate);
    ASSERT_TRUE(RunUntil([] { return WindowManager::IsOpened(WindowId::RATE_US); }, 2.0));
    // Opening the prompt from the settings is enough to set this; no star has been chosen at this
    // point.
    EXPECT_EQ(eng::PlayerPrefs::GetInt("isScored"), 1);
    auto& rate = Content<UIRateFrame>(WindowId::RATE_US);
    EXPECT_FALSE(rate.btnRate->Visible()) << "nothing to send before a star";
    EXPECT_EQ(StarPages(rate), (std::vector<int>{0, 0, 0, 0, 0}));

    // From the first star to the fourth: all those the finger has reached are lit, the fifth stays
    // dark, and the rating is 4.
    Drag(rate.lstStar->GetChildAt(0), rate.lstStar->GetChildAt(3));
    EXPECT_EQ(StarPages(rate), (std::vector<int>{1, 1, 1, 1, 0}));
    EXPECT_TRUE(rate.btnRate->Visible());
    EXPECT_FALSE(rate.imgFinger->Visible());

    CatchLinks();
    Click(rate.btnRate);
    // The prompt is gone as soon as the click returns, while the contact window takes some frames
    // to open and has to be waited for.
    EXPECT_EQ(WindowManager::GetWindow(WindowId::RATE_US), nullptr);
    EXPECT_TRUE(RunUntil([] { return WindowManager::IsOpened(WindowId::CONTACT_US); }, 2.0));
    EXPECT_TRUE(links.empty()) << "four stars do not go to the store";
    const auto events = RateEvents();
    ASSERT_EQ(events.size(), 1u);
    // "open" tells where the prompt came from, here the settings button.
    EXPECT_EQ(events[0], (nlohmann::json{{"open", "setting"}, {"star", 4}, {"game_name", -1}}));
}

TEST_F(SideWindowsTest, FiveStarsOpenTheStorePageAndAClosedPromptReportsNoStar) {
    Launch(1);
    CatchLinks();
    // Opened directly with a value of its own instead of through the settings button. A tap on the
    // fifth star alone lights all five, with no drag needed.
    Open(WindowId::RATE_US, {false});
    auto& rate = Content<UIRateFrame>(WindowId::RATE_US);
    Click(rate.lstStar->GetChildAt(4));
    EXPECT_EQ(StarPages(rate), (std::vector<int>{1, 1, 1, 1, 1}));
    Click(rate.btnRate);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0], "https://play.google.com/store/apps/details?id=com.korvel.game");
    EXPECT_FALSE(WindowManager::IsOpened(WindowId::CONTACT_US));

    // A second prompt in the same game starts without stars: closing it reports 0, not the 5
    // chosen in the prompt before it.
    Open(WindowId::RATE_US, {false});
    Click(*WindowManager::GetWindow(WindowId::RATE_US)->ContentPane(), "btnClose");
    EXPECT_EQ(WindowManager::GetWindow(WindowId::RATE_US), nullptr);
    const auto events = RateEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["star"], 5);
    EXPECT_EQ(events[1]["star"], 0);
}

// Works on the mail functions alone, with no game launched. The made-up device details carry the
// characters that mean something in a link or have no place in one: &, ?, #, +, quotes, line
// breaks, spaces and a letter outside ASCII.
TEST_F(SideWindowsTest, TheSupportMailIsOneMailtoLinkWhoseSubjectAndBodyCarryAnyTextAsItIs) {
    ContactUsWindow::MailInfo info;
    info.productName = "Korvel";
    info.version = "0.1.0";
    info.deviceModel = "Box & Co? #1 \"Pro\"";
    info.deviceType = "Desktop";
    info.os = "Débian\nLinux 6.1 +x86_64";
    // Left unescaped, this would end the body early and begin a second body field in the link.
    info.deviceId = "id&body=evil";
    info.screenWidth = 640;
    info.screenHeight = 1136;
    info.language = "zh_CN";
    const std::string subject = ContactUsWindow::MailSubject(info);
    const std::string body = ContactUsWindow::MailBody(info, "---Keep this---");
    EXPECT_EQ(subject, "Korvel V0.1.0 Box & Co? #1 \"Pro\"");
    EXPECT_EQ(body, "---Keep this---\nApp version=0.1.0\nDevice type=Desktop\nDevice model=Box & Co? #1 \"Pro\""
                    "\nDevice os=Débian\nLinux 6.1 +x86_64\nDevice id=id&body=evil\nScreen=640*1136"
                    "\nLauguage=zh_CN\n");

    const std::string link = ContactUsWindow::MailLink("help@korvel.example", subject, body);
    const std::string head = "mailto:help@korvel.example?subject=";
    // A match searched for at position 0 only, which makes this a starts-with check.
    ASSERT_EQ(link.rfind(head, 0), 0u);
    const std::string rest = link.substr(head.size());
    // Past the address nothing but the two fields and percent escapes.
    EXPECT_EQ(rest.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~%&="),
              std::string::npos);
    // An ampersand inside a value is written as %26, so the first raw "&body=" can only be the
    // separator. It is six characters long, hence the sep + 6 where the body is cut out below.
    const auto sep = rest.find("&body=");
    ASSERT_NE(sep, std::string::npos);
    EXPECT_EQ(rest.find('&', sep + 1), std::string::npos) << "one & only";
    EXPECT_EQ(Decode(rest.substr(0, sep)), subject);
    EXPECT_EQ(Decode(rest.substr(sep + 6)), body);
    EXPECT_NE(rest.find("%20"), std::string::npos) << "spaces as %20, never +";
    // The letter is two bytes in UTF-8, C3 and A9, and each gets an escape of its own.
    EXPECT_NE(rest.find("%C3%A9"), std::string::npos) << "é byte by byte";
    EXPECT_EQ(AppTool::UrlEncode("a+b"), "a%2Bb");
}

TEST_F(SideWindowsTest, TheContactButtonHandsTheMailToTheDesktopOrNamesTheAddressWhenNothingCanOpenIt) {
    Launch(1);
    CatchLinks(true);
    Open(WindowId::CONTACT_US);
    Click(*WindowManager::GetWindow(WindowId::CONTACT_US)->ContentPane(), "btnContactUs");
    EXPECT_EQ(WindowManager::GetWindow(WindowId::CONTACT_US), nullptr);
    ASSERT_EQ(links.size(), 1u);
    // Asked for after the mail has gone out, yet the mail must carry the same value, which the
    // last check of this round confirms. The line breaks around it there make the match cover the
    // whole line of the body.
    const std::string id = AppTool::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(AppTool::DeviceUniqueIdentifier(), id) << "made once, then kept";
    EXPECT_EQ(links[0].rfind("mailto:support@korvel-demo.invalid?subject=Korvel%20V0.1.0%20", 0), 0u) << links[0];
    EXPECT_NE(links[0].find(AppTool::UrlEncode("\nDevice id=" + id + "\n")), std::string::npos);

    // The second round refuses the link. The window closes just the same, and the player gets the
    // address in a toast to write to by hand.
    CatchLinks(false);
    Open(WindowId::CONTACT_US);
    Click(*WindowManager::GetWindow(WindowId::CONTACT_US)->ContentPane(), "btnContactUs");
    EXPECT_EQ(WindowManager::GetWindow(WindowId::CONTACT_US), nullptr) << "closed in any case";
    ASSERT_NE(GameTool::GameTip(), nullptr);
    EXPECT_EQ(GameTool::GameTip()->lblTip->Text(), "No mail program to open: write to support@korvel-demo.invalid");
}

TEST_F(SideWindowsTest, TheCoinFlightCountsTheRaceScreenUpFirstAndThenLetsTheFinishWindowGoOn) {
    Launch(1);
    KorvelModel::inst().AddCoin(50, false);
    std::vector<std::string> heard;
    // The payload must be an int holding the coins won; any_cast throws on any other type. Both
    // listeners append to one list, so the order of the two messages can be checked along with
    // their contents.
    Listener onShow([&](const std::any& v) { heard.push_back("show " + std::to_string(std::any_cast<int>(v))); });
    Listener onDone([&](const std::any& v) { heard.push_back(v.has_value() ? "done with payload" : "done"); });
    Message::AddListener(MsgType::GET_COIN_SHOW_EFFECT, onShow);
    Message::AddListener(MsgType::COIN_MOVE_COMPLETE, onDone);
    Open(WindowId::COIN_MOVE, {7});
    // Opening the window sends neither message; both come later, during the flight.
    EXPECT_TRUE(heard.empty());
    ASSERT_TRUE(RunUntil([] { return WindowManager::GetWindow(WindowId::COIN_MOVE) == nullptr; }, 3.0));
    // The listeners write into heard by reference, so they are taken off before these locals end.
    Message::RemoveListener(MsgType::GET_COIN_SHOW_EFFECT, onShow);
    Message::RemoveListener(MsgType::COIN_MOVE_COMPLETE, onDone);
    EXPECT_EQ(heard, (std::vector<std::string>{"show 7", "done"}));
    // The label counts up over a short time, so it is compared with the stored total only after
    // that has run out.
    RunSeconds(0.6);
    EXPECT_EQ(Text(Main(), "lblCoin"), std::to_string(KorvelModel::inst().GetCoin()));
}

TEST_F(SideWindowsTest, ThePreloadWindowWaitsForThePackageAndTheRaceSceneThenHandsOverToTheRaceScreen) {
    // The game is built here instead of through Launch, so that the preload window can be opened
    // and followed from its beginning.
    game = std::make_unique<HeadlessGame>(HeadlessGame::Options{KORVEL_ASSETS_DIR, {}, dir.Path() / "data", 5u});
    std::vector<std::string> order;
    Listener onFinish([&](const std::any&) {
        // Looks the windows up while the message is being delivered, which is what pins the order:
        // the preload window has left before the message goes out, and the race screen opens only
        // after it.
        order.push_back(std::string("finish, preload ") + (WindowManager::GetWindow(WindowId::PRELOAD) ? "there" : "gone") +
                        ", race screen " + (WindowManager::GetWindow(WindowId::KORVEL) ? "there" : "not yet"));
    });
    Message::AddListener(MsgType::PRELOAD_FINISH, onFinish);
    WindowManager::Open(WindowId::PRELOAD);
    ASSERT_TRUE(RunUntil([] { return WindowManager::IsOpened(WindowId::PRELOAD); }, 1.0));
    // The services coming up start a delayed close of their own; it finishes nothing twice.
    Message::Send(MsgType::THIRD_INITILIZED);
    ASSERT_TRUE(RunUntil([] { return GameControl::inst() != nullptr; }, 1.0)) << "the race scene loads";
    // The delay is counted from the moment the race scene is up. The check below allows 0.05
    // seconds less, since the load is noticed only between frames.
    const double loaded = game->Time();
    EXPECT_TRUE(WindowManager::GetWindow(WindowId::PRELOAD) != nullptr);
    ASSERT_TRUE(RunUntil([] { return WindowManager::IsOpened(WindowId::KORVEL); }, 3.0));
    Message::RemoveListener(MsgType::PRELOAD_FINISH, onFinish);
    EXPECT_GE(game->Time() - loaded, PreloadWindow::DELAY_CLOSE_SECOND - 0.05);
    EXPECT_EQ(order, (std::vector<std::string>{"finish, preload gone, race screen not yet"}));
    // Leaves time for the second delayed close to come due. Had it finished the preload again, a
    // second race screen would be open by now.
    RunSeconds(1.5);
    EXPECT_EQ(WindowManager::GetWindows(WindowId::KORVEL).size(), 1u) << "the second delayed close does nothing";
}

TEST_F(SideWindowsTest, ChoosingAnotherLanguageRestartsTheInterfaceOnceAndTheSameOneDoesNothing) {
    Launch(3);
    // Kept only to compare addresses. The restart closes this window, so the pointer must not be
    // followed afterwards.
    GameMainWindow* before = &Screen();
    Click(Main(), "btnSetting");
    ASSERT_TRUE(RunUntil([] { return WindowManager::IsOpened(WindowId::SETTING); }, 2.0));
    Click(Content<UISettingFrame>(WindowId::SETTING).btnLanguage);
    ASSERT_TRUE(RunUntil([] { return WindowManager::IsOpened(WindowId::LANGUE); }, 2.0));
    auto& frame = Content<UILanguageFrame>(WindowId::LANGUE);
    // Stops the test before the rows 0 and 5 are fetched from a shorter list.
    ASSERT_EQ(frame.lstLanguage->NumItems(), 20);
    auto* english = dynamic_cast<UILanguageRender*>(frame.lstLanguage->GetChildAt(0));
    auto* japanese = dynamic_cast<UILanguageRender*>(frame.lstLanguage->GetChildAt(5));
    // Page 0 marks the language in use and page 1 one that can be chosen.
    EXPECT_EQ(english->ctrlState->SelectedIndex(), 0);
    EXPECT_EQ(japanese->ctrlState->SelectedIndex(), 1);
    EXPECT_EQ(japanese->lblLanguage->Text(), "日本語");

    Click(english);
    EXPECT_TRUE(WindowManager::IsOpened(WindowId::LANGUE)) << "the current language changes nothing";
    EXPECT_EQ(&Screen(), before);

    // The click lands at the row's place on the screen, so the row has to be scrolled into view
    // first.
    frame.lstLanguage->ScrollToView(5);
    Click(japanese);
    EXPECT_EQ(LangueModel::inst().langueCode(), "ja");
    EXPECT_EQ(eng::PlayerPrefs::GetString(LangueModel::PREFS_KEY_LANGUE), "ja");
    // The windows are gone as soon as the click returns, while the waiting pane may take up to a
    // second to appear.
    EXPECT_TRUE(WindowManager::GetWindows(WindowId::KORVEL).empty()) << "every window closes";
    EXPECT_TRUE(RunUntil([] { return uikit::GRoot::Inst().ModalWaiting(); }, 1.0)) << "the waiting pane covers it";
    EXPECT_FALSE(WindowManager::IsOpened(WindowId::SETTING));
    EXPECT_EQ(eng::Clock::Main().timeScale(), 1.0f) << "the settings' freeze goes with them";
    ASSERT_TRUE(RunUntil([] { return WindowManager::IsOpened(WindowId::KORVEL); }, 5.0));
    // Runs on past the opening of the race screen, so that a restart happening twice would show as
    // a second one.
    RunSeconds(1.5);
    EXPECT_EQ(WindowManager::GetWindows(WindowId::KORVEL).size(), 1u);
    EXPECT_FALSE(WindowManager::IsOpened(WindowId::PRELOAD));
    EXPECT_FALSE(uikit::GRoot::Inst().ModalWaiting()) << "the waiting pane goes with the new race scene";
    EXPECT_EQ(KorvelModel::inst().GetLevel(), 3) << "progress stays";
    ASSERT_NE(GameControl::inst(), nullptr);
    EXPECT_EQ(GameControl::inst()->GameState(), GameProcessState::WaitStart);
    EXPECT_EQ(Text(Main(), "lblLevel"), "レベル3") << "the code texts are read again in the new language";
    // The new screen plays.
    Click(Main().frmClick);
    EXPECT_TRUE(RunUntil([] { return GameControl::inst()->GameState() == GameProcessState::Start; }, 3.0));
}

} // namespace
