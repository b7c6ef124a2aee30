/*
 * Drives one ad unit through request, show and hide, with _ticket naming its current request at
 * the network. The answer and the viewer's actions all return as reports through Events(), not as
 * direct calls on the unit. The network is shared by units and created on first use, and each unit
 * keeps the one it was built with.
 */
#include "game/admediation/GoogleAdUnit.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "game/admediation/ADUtil.h"
#include "game/admediation/AdNetwork.h"
#include "game/admediation/AdPresenter.h"
#include "game/admediation/DemoAdNetwork.h"

namespace {

// Holds the shared network and registers its reset once, on first access.
std::shared_ptr<AdNetwork>& Current() {
    static std::shared_ptr<AdNetwork> network;
    static const bool registered = (eng::ProcessReset::Register(&GoogleAdUnit::ResetInstance), true);
    (void)registered;
    return network;
}

} // namespace

void GoogleAdUnit::UseNetwork(std::shared_ptr<AdNetwork> network) { Current() = std::move(network); }

std::shared_ptr<AdNetwork> GoogleAdUnit::Network() {
    auto& network = Current();
    if (!network) network = std::make_shared<DemoAdNetwork>(DemoAdSettings::Load(DemoAdSettings::DefaultPath()));
    return network;
}

void GoogleAdUnit::InitSdk(const std::string& appId) { Network()->Init(appId); }

void GoogleAdUnit::ResetInstance() { Current().reset(); }

GoogleAdUnit::GoogleAdUnit(const AdUnitRawData& cfg) : ADUnitBase(cfg), _network(Network()) {}

// Gives back a request still pending or an ad never shown, so the network does not keep it for a
// unit that is gone.
GoogleAdUnit::~GoogleAdUnit() { DoDispose(); }

void GoogleAdUnit::DoDispose() {
    if (_ticket) _network->Release(_ticket);
    // Zero means no request, so disposing again does nothing.
    _ticket = 0;
}

void GoogleAdUnit::RebuildAd() { DoDispose(); }

void GoogleAdUnit::DoRequest() {
    // Releases the previous request first, so a unit holds at most one ticket.
    DoDispose();
    // The answer arrives on the network's thread, so the closure carries its own copy of the
    // events and does not touch this unit.
    auto events = Events();
    _ticket = _network->Request(_key, _type, [events](const AdNetwork::Answer& answer) {
        if (answer.filled) events.OnLoaded();
        else events.OnError(answer.message);
    });
}

void GoogleAdUnit::DoShow() {
    auto events = Events();
    // Taking the ad removes it from the network, so one ticket serves one show.
    auto ad = _ticket ? _network->Take(_ticket) : std::nullopt;
    auto& presenter = ADUtil::Hooks().presenter;
    const bool video = _type == AD_TYPE::VIDEO;
    AdPresenter::Callbacks callbacks{
        .countdownFinished = [events, video] {
            // Only a video earns a reward; an interstitial's countdown ends without a report.
            if (video) events.OnVideoReward();
        },
        .clicked = [events] { events.OnClick(); },
        .closed = [events] { events.OnClose(); },
    };
    // Evaluated left to right: the ad and the presenter are known to exist before either is
    // dereferenced.
    const bool shown = ad && presenter &&
                       (_type == AD_TYPE::BANNER ? presenter->ShowBanner(*ad, std::move(callbacks.clicked))
                                                 : presenter->ShowFullScreen(_type, *ad, std::move(callbacks)));
    if (!shown) {
        eng::Log::Warning("@GoogleAdUnit " + _code +
                          (!ad ? " has no ad from its network" : !presenter ? " has no presenter" : " cannot be put on screen") +
                          "; the show closes at once");
        // A show that could not start still reports its close, so whoever waits for the end of the
        // show is not left waiting.
        events.OnClose();
        return;
    }
    events.OnImpression();
    // A paidType of 0 means the ad carries no payment to report.
    if (ad->paidType != 0) events.OnPaid(_type, ad->paidType, ad->paidValue);
}

void GoogleAdUnit::DoHide() {
    if (auto& presenter = ADUtil::Hooks().presenter) presenter->HideBanner();
    // The banner branch of DoShow passes on only the click callback, so the close is reported
    // here.
    Events().OnClose();
}
