#pragma once
// The adapter of the GOOGLE channel: banners, interstitials and rewarded videos from its
// ad network (the demo network in the process unless a test hands another), shown by the
// host's presenter. The network answers on its own thread; the answer reaches the unit
// through AdUnitEvents.
#include <cstdint>
#include <memory>
#include <string>

#include "game/admediation/ADUnitBase.h"

class AdNetwork;

class GoogleAdUnit final : public ADUnitBase {
public:
    explicit GoogleAdUnit(const AdUnitRawData& cfg);
    ~GoogleAdUnit() override;

    // The network of units built from now on.
    static void UseNetwork(std::shared_ptr<AdNetwork> network);
    static std::shared_ptr<AdNetwork> Network();
    static void InitSdk(const std::string& appId);
    static void ResetInstance();

    void RebuildAd() override;

protected:
    void DoRequest() override;
    void DoShow() override;
    void DoHide() override;
    void DoDispose() override;

private:
    std::shared_ptr<AdNetwork> _network;
    uint64_t _ticket = 0;
};
