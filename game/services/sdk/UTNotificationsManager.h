#pragma once
// The local-notification adapter of this build: inert, so no reminder is ever delivered.
#include <string>

#include "game/services/sdk/ThirdSdkAdapter.h"

class UTNotificationsManager final : public ThirdSdkAdapter {
public:
    void ScheduleNotification(int id, const std::string& title, const std::string& text,
                              double delaySeconds) {
        (void)id;
        (void)title;
        (void)text;
        (void)delaySeconds;
    }
    void CancelNotification(int id) { (void)id; }
};
