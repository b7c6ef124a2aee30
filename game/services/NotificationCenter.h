#pragma once
// The local reminders: when the game goes to the background or quits, a free-tips reminder
// 5 minutes ahead and a new-game reminder 23.5 hours ahead are handed to the notification
// adapter (inert in this build, so none is delivered). Its switch and counters are saved.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class NotificationCenter {
public:
    enum NotificationId { FreeTips = 0, NewGame = 1 };
    static constexpr double FREE_TIPS_TRIGER_MIN = 5.0;
    static constexpr double NEW_GAME_TRIGER_HOUR = 23.5;

    static NotificationCenter& inst();
    static void ResetInstance();
    ~NotificationCenter();

    // Reads the saved switch and times, and listens for the notification and preload events.
    void Init();
    void CheckNotification();
    // Turns reminders on or off and sends NOTIFICATION_SWITCH with the new state.
    void SwitchNotification();
    // The text table's lookup ("NOTIFICATION_1" → the text), handed down by the localisation;
    // until then a reminder carries the text's key.
    void SetTextSource(std::function<std::string(const std::string&)> text) { _text = std::move(text); }

    bool IsOpen() const { return _isOpen; }
    uint32_t LastNotiNewGameUtc() const { return _lastNotiNewGameUtc; }

private:
    NotificationCenter() = default;
    void OnNotificationClick(const std::any& data);
    void OnNotificationMessage(const std::any&) {}
    void OnPreloadFinish(const std::any&);
    std::string Text(const std::string& key) const { return _text ? _text(key) : key; }
    void SetLastNotiNewGameUtc(uint32_t utc);
    static std::unique_ptr<NotificationCenter> _inst;

    bool _initialized = false;
    bool _isOpen = true;
    int _dailyFreeTipsCnt = 0;
    uint32_t _lastGetFreeTipsUtc = 0;
    uint32_t _lastNotiNewGameUtc = 0;
    bool _preloadFinished = false;
    std::function<std::string(const std::string&)> _text;
};
