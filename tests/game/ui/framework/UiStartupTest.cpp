/*
 * Checks two pieces of UI start-up: the FGUIInit component, which sets the UI's global switches
 * and ties its sound to the mute settings, and the theme proxy, which listens for a message for as
 * long as it lives. Both work on process-wide state, so the fixture resets scenes, sound, UI
 * settings and messages before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/app/Message.h"
#include "game/app/MsgType.h"
#include "game/app/SoundTool.h"
#include "game/ui/framework/FGUIInit.h"
#include "game/ui/framework/GameThemeControllerProxy.h"
#include "uikit/GComponent.h"
#include "uikit/UIConfig.h"

namespace {

struct UiStartupTest : ::testing::Test {
    void SetUp() override {
        eng::Resources::SetRoots(KORVEL_ASSETS_DIR);
        eng::PlayerPrefs::OpenInMemory();
        // A backend without output, set before SoundTool is first used by a test.
        eng::AudioBackend::SetCurrent(std::make_unique<eng::NullAudioBackend>());
        SoundTool::ResetInstance();
        eng::SceneManager::Main().UnloadAll();
        uikit::UIConfig::Reset();
        Message::ResetInstance();
    }
    void TearDown() override {
        // Scenes go first, so that their components end while the sound and message singletons
        // they may use are still as the test left them.
        eng::SceneManager::Main().UnloadAll();
        SoundTool::ResetInstance();
        eng::AudioBackend::SetCurrent(nullptr);
        uikit::UIConfig::Reset();
        Message::ResetInstance();
    }
};

TEST_F(UiStartupTest, OneStartupComponentFollowsTheMuteSwitches) {
    auto* first = eng::GameObject::Create("FGUIInit")->AddComponent<FGUIInit>();
    auto* second = eng::GameObject::Create("FGUIInit")->AddComponent<FGUIInit>();
    EXPECT_EQ(FGUIInit::inst(), first);
    // The later component gives way: inst() stays with the first, and the second one's whole
    // object is destroyed.
    EXPECT_TRUE(second->GetGameObject()->IsDestroyed());
    EXPECT_FALSE(uikit::UIConfig::BringWindowToFrontOnClick());
    EXPECT_TRUE(uikit::UIConfig::SoundEnabled());
    SoundTool::inst().SetSfxMute(true);
    EXPECT_TRUE(uikit::UIConfig::SoundEnabled()); // music still on
    SoundTool::inst().SetMusicMute(true);
    // UI sound goes off once both switches are muted; either one left on keeps it on.
    EXPECT_FALSE(uikit::UIConfig::SoundEnabled());
    SoundTool::inst().SetSfxMute(false);
    EXPECT_TRUE(uikit::UIConfig::SoundEnabled());
}

TEST_F(UiStartupTest, ThemeProxyLeavesNoListenerBehind) {
    uikit::GComponent com;
    com.AddController("ctrlTheme", {"default"});
    {
        GameThemeControllerProxy proxy(&com);
        EXPECT_NE(proxy.ThemeController(), nullptr);
        EXPECT_EQ(Message::ListenerCount(MsgType::THIRD_AD_IMPORT_LINK_UPDATE), 1);
        // Sent while the proxy is alive, so its handler runs once against a real component.
        Message::Send(MsgType::THIRD_AD_IMPORT_LINK_UPDATE);
    }
    // The proxy's scope has ended, so its destructor must have taken the listener away; a leftover
    // one would point at a dead object.
    EXPECT_EQ(Message::ListenerCount(MsgType::THIRD_AD_IMPORT_LINK_UPDATE), 0);
}

} // namespace
