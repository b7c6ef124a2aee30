#pragma once
// The advertising set-up frame: hosted invisibly in the race screen, it starts the ad layer
// once the vendor services are ready (at once when the remote configuration already is),
// clears the ad cool-downs on the first start of a later day than the first launch when the
// country asks for it, and then sends THIRD_INITILIZED.
#include <any>
#include <memory>

#include "game/ui/framework/lobby/UIGameLobbyFrameBase.h"

class UIGameLobbyFrame : public UIGameLobbyFrameBase {
public:
    // The login cool-down reset has been decided in this process.
    static bool clearedAdCd;

    static std::unique_ptr<UIGameLobbyFrame> CreateInstance();

    UIGameLobbyFrame();
    ~UIGameLobbyFrame() override;

    void InitAdBroker(bool checkRmt);
    static void ResetInstance();

protected:
    void OnConstruct() override;

private:
    void OnDependencesOver(const std::any& payload);
    bool _subscribed = false;
};
