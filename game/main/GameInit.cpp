/*
 * Runs the process-wide start-up in Awake and Start, then passes pauses, quitting and logged
 * errors on to the services. The static _inst ties the methods together: Awake claims it, the
 * lifecycle methods compare themselves with it through IsDuplicate, and OnDestroy frees it for a
 * later instance.
 */
#include "game/main/GameInit.h"

#include "engine/core/Dispatcher.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/app/CharModel.h"
#include "game/app/Core.h"
#include "game/app/DailyDataModel.h"
#include "game/app/GamePath.h"
#include "game/app/GlobalData.h"
#include "game/app/Message.h"
#include "game/app/MsgType.h"
#include "game/services/DiffConfig.h"
#include "game/services/NotificationCenter.h"
#include "game/services/ThirdInit.h"
#include "game/services/ThirdSDK.h"
#include "game/ui/framework/WinTool.h"

GameInit* GameInit::_inst = nullptr;

void GameInit::Awake() {
    // A duplicate leaves before it hooks anything up, so it has nothing to undo later.
    if (_inst && _inst != this) {
        eng::Destroy(GetGameObject());
        return;
    }
    _inst = this;
    eng::DontDestroyOnLoad(GetGameObject());
    if (auto* loop = eng::FrameLoop::Current()) {
        loop->SetTargetFrameRate(GlobalData::FRAME_RATE);
        loop->GetPlatform().SetScreenNeverSleep(true);
    }
    // The receiver holds this object's pointer, so OnDestroy must remove it by the id kept here.
    _logReceiver = eng::Log::AddReceiver(
        [this](eng::LogLevel level, const std::string& text) { OnLogCallback(text, "", level); });
    GamePath::Init(false);
    WinTool::RegisteWindows();
    DailyDataModel::inst().Init();
    CharModel::inst().LoadFirstAwake();
    ThirdInit::inst().SetFirstAwakeQuery([] { return CharModel::inst().isFirstAwake; });
    DiffConfig::Init();
}

void GameInit::Start() {
    if (IsDuplicate()) return;
    ThirdInit::inst().Init(GetGameObject());
    Message::AddListener(MsgType::THIRD_DEPENDENCES_OVER, Listener::Bind(this, &GameInit::OnDependencesOver));
    _subscribed = true;
}

void GameInit::OnDestroy() {
    // Without this check a duplicate's end would clear _inst while the first instance still lives.
    if (IsDuplicate()) return;
    if (_subscribed)
        Message::RemoveListener(MsgType::THIRD_DEPENDENCES_OVER, Listener::Bind(this, &GameInit::OnDependencesOver));
    eng::Log::RemoveReceiver(_logReceiver);
    _inst = nullptr;
}

void GameInit::OnLogCallback(const std::string& condition, const std::string& stackTrace, eng::LogLevel type) {
    if (type != eng::LogLevel::Error && type != eng::LogLevel::Exception && type != eng::LogLevel::Assert) return;
    // The services are main-thread only; a line from another thread is reported on the next frame.
    if (!Core::IsMainThread()) {
        // The strings are captured by value because they must outlast this call, and the instance
        // is looked up again because this one may be gone by then.
        eng::Dispatcher::Main().Post([condition, stackTrace, type] {
            if (auto* init = GameInit::inst()) init->OnLogCallback(condition, stackTrace, type);
        });
        return;
    }
    // A report that itself logs an error must not report again.
    if (_inLogCallback) return;
    // Other threads have already returned above, so a plain bool is enough.
    _inLogCallback = true;
    ThirdSDK::inst().RecordException("", condition, stackTrace);
    _inLogCallback = false;
}

void GameInit::OnDependencesOver(const std::any&) { _dependencesOver = true; }

void GameInit::OnApplicationPause(bool paused) {
    if (IsDuplicate()) return;
    Message::Send(MsgType::APPLICATION_PAUSE, paused);
    if (paused) NotificationCenter::inst().CheckNotification();
    else ThirdInit::inst().OnActive();
}

void GameInit::OnApplicationFocus(bool) {}

void GameInit::OnApplicationQuit() {
    if (IsDuplicate()) return;
    // The same check as on going to the background, for a quit that no pause came before.
    NotificationCenter::inst().CheckNotification();
}
