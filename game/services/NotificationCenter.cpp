/*
 * Keeps the saved state of the local reminders and schedules them through ThirdSDK. Init loads the
 * switch and the times from PlayerPrefs and binds three listeners, which the destructor takes off
 * again. CheckNotification schedules both reminders and saves the current time as the new-game
 * stamp; when preloading ends, OnPreloadFinish renews a stamp that has run out. Init has to come
 * first, because the stamp is 0 until it has run.
 */
#include "game/services/NotificationCenter.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/app/Message.h"
#include "game/app/MsgType.h"
#include "game/app/TimeTool.h"
#include "game/services/ThirdEvent.h"
#include "game/services/ThirdSDK.h"

std::unique_ptr<NotificationCenter> NotificationCenter::_inst;

namespace {

constexpr const char* kOpenKey = "OpenLocalNotification";
constexpr const char* kDailyFreeTipsKey = "NotiDailyFreeTipsCnt";
constexpr const char* kLastGetFreeTipsKey = "LastGetFreeTipsUtc";
constexpr const char* kLastNotiNewGameKey = "LastNotiNewGameUtc";
// Both spans are in seconds: 5.0 * 60 gives 300, and 23.5 * 3600 below gives 84600.
constexpr double kFreeTipsSeconds = NotificationCenter::FREE_TIPS_TRIGER_MIN * 60;
constexpr double kNewGameSeconds = NotificationCenter::NEW_GAME_TRIGER_HOUR * 3600;

// A saved time, or `fallback` (with a warning when the text is there but no time).
uint32_t SavedUtc(const char* key, uint32_t fallback) {
    if (!eng::PlayerPrefs::HasKey(key)) return fallback;
    const std::string text = eng::PlayerPrefs::GetString(key);
    if (auto utc = TimeTool::ParseUtcSecond(text)) return *utc;
    eng::Log::Warning(std::string("@NotificationCenter saved \"") + key + "\" \"" + text +
                      "\" is not UTC seconds; " + std::to_string(fallback) + " used");
    return fallback;
}

} // namespace

NotificationCenter& NotificationCenter::inst() {
    if (!_inst) {
        eng::ProcessReset::Register(&NotificationCenter::ResetInstance);
        _inst.reset(new NotificationCenter());
    }
    return *_inst;
}

void NotificationCenter::ResetInstance() {
    _inst.reset();
}

NotificationCenter::~NotificationCenter() {
    // Listeners are bound in Init alone, so an instance that never ran it has nothing to remove.
    if (!_initialized) return;
    Message::RemoveListener(MsgType::PRELOAD_FINISH,
                            Listener::Bind(this, &NotificationCenter::OnPreloadFinish));
    // ThirdEvent may have no instance at this point, which the pointer test covers.
    if (auto* events = ThirdEvent::Existing()) {
        events->RemoveListener(THIRD_EVENT_TYPE::TET_NOTIFICATIONS_CLICK,
                               Listener::Bind(this, &NotificationCenter::OnNotificationClick));
        events->RemoveListener(THIRD_EVENT_TYPE::TET_NOTIFICATIONS_MESSAGE,
                               Listener::Bind(this, &NotificationCenter::OnNotificationMessage));
    }
}

void NotificationCenter::Init() {
    // A second run would bind the listeners again and read the saved values over the current ones.
    if (_initialized) return;
    _initialized = true;
    _isOpen = eng::PlayerPrefs::GetInt(kOpenKey, 1) == 1;
    _dailyFreeTipsCnt = eng::PlayerPrefs::GetInt(kDailyFreeTipsKey, 0);
    _lastGetFreeTipsUtc = SavedUtc(kLastGetFreeTipsKey, 0);
    // With nothing saved the stamp starts at the present, so a first run counts its 23.5 hours
    // from now; a fallback of 0 would look long expired to OnPreloadFinish.
    _lastNotiNewGameUtc = SavedUtc(kLastNotiNewGameKey, TimeTool::GetUtcSecond());
    auto& events = ThirdEvent::inst();
    events.AddListener(THIRD_EVENT_TYPE::TET_NOTIFICATIONS_CLICK,
                       Listener::Bind(this, &NotificationCenter::OnNotificationClick));
    events.AddListener(THIRD_EVENT_TYPE::TET_NOTIFICATIONS_MESSAGE,
                       Listener::Bind(this, &NotificationCenter::OnNotificationMessage));
    Message::AddListener(MsgType::PRELOAD_FINISH, Listener::Bind(this, &NotificationCenter::OnPreloadFinish));
}

void NotificationCenter::CheckNotification() {
    auto& sdk = ThirdSDK::inst();
    sdk.ScheduleNotification(FreeTips, Text("NOTIFICATION_1"), Text("NOTIFICATION_2"), kFreeTipsSeconds);
    sdk.ScheduleNotification(NewGame, Text("NOTIFICATION_3"), Text("NOTIFICATION_4"), kNewGameSeconds);
    SetLastNotiNewGameUtc(TimeTool::GetUtcSecond());
}

void NotificationCenter::SwitchNotification() {
    _isOpen = !_isOpen;
    eng::PlayerPrefs::SetInt(kOpenKey, _isOpen ? 1 : 0);
    Message::Send(MsgType::NOTIFICATION_SWITCH, _isOpen);
}

void NotificationCenter::OnNotificationClick(const std::any&) {
    eng::Log::Info("@NotificationCenter a reminder was opened");
}

void NotificationCenter::OnPreloadFinish(const std::any&) {
    // Just the first PRELOAD_FINISH counts for an instance; later ones leave the stamp alone.
    if (_preloadFinished) return;
    _preloadFinished = true;
    const uint32_t now = TimeTool::GetUtcSecond();
    // The first test protects the unsigned subtraction: with the clock set back to 100 s before
    // the stamp, the difference would wrap to 4294967196 and pass as expired. A stamp of 1000000
    // is renewed from 1084600 on, where the difference reaches 84600.
    if (now >= _lastNotiNewGameUtc && now - _lastNotiNewGameUtc >= kNewGameSeconds)
        SetLastNotiNewGameUtc(now);
    // The lobby framework's return-to-last-game checks end here: this game never stores a
    // last-played record ("lastPlayComplete"), which counts as complete.
}

void NotificationCenter::SetLastNotiNewGameUtc(uint32_t utc) {
    _lastNotiNewGameUtc = utc;
    // Decimal text holds the whole uint32_t range, and SavedUtc parses it back at the next Init.
    eng::PlayerPrefs::SetString(kLastNotiNewGameKey, std::to_string(utc));
}
