#pragma once
// The settings: the sound switch, the rating prompt and the language. The game stands still
// while it is open (time scale 0) and goes on when it closes.
//
// Keys: Escape closes; Space or Enter switches the sound.
#include <any>
#include <vector>

#include "game/ui/framework/WindowExtend.h"

class UISettingFrame;

class SettingWindow : public WindowExtend {
public:
    explicit SettingWindow(const std::vector<std::any>& values);
    ~SettingWindow() override;
    void Dispose() override;

    UISettingFrame* Panel() const { return _uiPanel; }

    void OnSoundClick();
    void OnRateClick();
    void OnLangueClick();

protected:
    void OnInit() override;

private:
    void InitView();
    void InitControl();
    void ReleaseControl();
    void RefreshSound();
    void OnMuteUpdate(const std::any& payload);
    // Heard but shown nowhere on this screen.
    void OnVibrationChange(const std::any& payload);
    void OnScored(const std::any& payload);
    void OnNotificationSwitch(const std::any& payload);

    UISettingFrame* _uiPanel = nullptr;
    bool _subscribed = false;
    bool _frozen = false;
};
