/*
 * Brings up the ad layer when the frame is built or when THIRD_DEPENDENCES_OVER arrives. Both ways
 * lead to InitAdBroker, which starts AdAgent, decides once per process whether to clear the
 * cool-downs, and announces the result with THIRD_INITILIZED. The decision is kept in a static
 * flag, so it outlives the frame and is undone only by ResetInstance.
 */
#include "game/ui/windows/UIGameLobbyFrame.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/app/Message.h"
#include "game/app/MsgType.h"
#include "game/app/TimeTool.h"
#include "game/services/AdAgent.h"
#include "game/services/AdLabor.h"
#include "game/services/DiffConfig.h"
#include "game/services/RmtCfg.h"
#include "game/ui/framework/UIBind.h"
#include "game/ui/framework/WindowManager.h"

namespace {

constexpr const char* kFirstAwakeKey = "FirstAwakeTime";

// Without a stored first launch this launch is the first.
bool IsFirstLaunchDay() {
    // A stored time that does not parse counts as a first launch too. Calendar days are compared,
    // not hours: a launch at 23:50 and another at 00:10 are on different days.
    const auto first = TimeTool::ParseUtcSecond(eng::PlayerPrefs::GetString(kFirstAwakeKey));
    if (!first) return true;
    return TimeTool::IsSameDay(TimeTool::GetDatetimeFromUtcsecond(*first),
                               TimeTool::GetDatetimeFromUtcsecond(TimeTool::GetUtcSecond()));
}

} // namespace

bool UIGameLobbyFrame::clearedAdCd = false;

std::unique_ptr<UIGameLobbyFrame> UIGameLobbyFrame::CreateInstance() {
    return UIBind::Create<UIGameLobbyFrame>("Lobby", "GameLobbyFrame");
}

UIGameLobbyFrame::UIGameLobbyFrame() = default;

UIGameLobbyFrame::~UIGameLobbyFrame() {
    if (_subscribed)
        Message::RemoveListener(MsgType::THIRD_DEPENDENCES_OVER,
                                Listener::Bind(this, &UIGameLobbyFrame::OnDependencesOver));
}

void UIGameLobbyFrame::OnConstruct() {
    UIGameLobbyFrameBase::OnConstruct();
    // The static initialiser runs once, so building the frame again does not register the reset a
    // second time.
    static const bool registered = (eng::ProcessReset::Register(&UIGameLobbyFrame::ResetInstance), true);
    (void)registered;
    // The policy sits below the window framework; it opens the break window through this.
    AdLabor::SetBreakWindowOpener(
        [](const std::string& sceneName) { WindowManager::Open(WindowId::AD_BREAK, {sceneName}); });
    InitAdBroker(true);
    Message::AddListener(MsgType::THIRD_DEPENDENCES_OVER, Listener::Bind(this, &UIGameLobbyFrame::OnDependencesOver));
    _subscribed = true;
}

void UIGameLobbyFrame::OnDependencesOver(const std::any&) { InitAdBroker(false); }

void UIGameLobbyFrame::InitAdBroker(bool checkRmt) {
    // Only the call from OnConstruct asks this; the message itself is the sign that the services
    // are ready, so its handler passes false.
    if (checkRmt && !RmtCfg::inst().hasInit) return;
    AdAgent& agent = AdAgent::inst();
    agent.InitAd();
    agent.AppStart();
    if (DiffConfig::loginClearAdCd && !clearedAdCd) {
        if (!IsFirstLaunchDay()) {
            eng::Log::Info("@UIGameLobbyFrame first start of a later day: the ad cool-downs are cleared");
            agent.ClearGroupsCD();
        }
        // Set on the first launch day as well, so a process that runs on past midnight does not
        // clear the cool-downs later.
        clearedAdCd = true;
    }
    Message::Send(MsgType::THIRD_INITILIZED);
}

void UIGameLobbyFrame::ResetInstance() { clearedAdCd = false; }
