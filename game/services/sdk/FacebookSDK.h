#pragma once
// The social network's adapter. Its start (after the stand-ins' answer delay) activates the
// app, raises TET_FB_INIT_COMPLETE and asks for the deferred app link, which arrives one
// delay later as TET_FB_DEEP_LINK_URL (the "fb_deep_link" setting, empty by default). Its
// analytics channel is the sink's "analytics_social.jsonl", and takes only the events that
// the check handed to it lets through.
#include <functional>
#include <string>

#include "game/services/ServiceWorker.h"
#include "game/services/sdk/ThirdSdkAdapter.h"

class FacebookSDK final : public ThirdSdkAdapter {
public:
    using CheckEvent = std::function<bool(const std::string& eventName)>;

    void Init(eng::Handle<eng::GameObject> rootObj) override;
    void OnActive() override;
    void SendAnalyticsEvent(const std::string& eventName, const AnalyticsParams& dicParam) override;
    void SetTrackingPermission(bool isPermission) override { _isPermission = isPermission; }

    // Without a check every event goes through.
    void SetCheckEventCallback(CheckEvent callback) { _checkEvent = std::move(callback); }

    bool IsInitialized() const { return _initialized; }
    int Activations() const { return _activations; }
    bool IsPermission() const { return _isPermission; }

private:
    void ActivateApp();

    bool _initialized = false;
    int _activations = 0;
    bool _isPermission = false;
    CheckEvent _checkEvent;
    ServiceWorker _worker;
};
