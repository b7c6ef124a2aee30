#pragma once
// What ThirdSDK asks of each vendor adapter. An operation an adapter does not take accepts the
// call and does nothing, which is all an inert adapter does: real clients plug in behind the
// same operations.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/services/AnalyticsParams.h"

class ThirdSdkAdapter {
public:
    virtual ~ThirdSdkAdapter() = default;

    virtual void Init(eng::Handle<eng::GameObject> rootObj) { (void)rootObj; }
    // The application has come back to the foreground.
    virtual void OnActive() {}
    virtual void SendAnalyticsEvent(const std::string& eventName, const AnalyticsParams& dicParam) {
        (void)eventName;
        (void)dicParam;
    }
    // The tracking-permission answer.
    virtual void SetTrackingPermission(bool isPermission) { (void)isPermission; }
};
