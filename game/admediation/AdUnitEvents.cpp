/*
 * Turns each network report into a call on the unit and queues it through the dispatch hook. The
 * reporting methods differ only in the handler they give Post, which holds the unit weakly until
 * the queued closure runs.
 */
#include "game/admediation/AdUnitEvents.h"

#include "game/admediation/ADUnitBase.h"

void AdUnitEvents::Post(std::function<void(ADUnitBase&)> handle) const {
    _dispatch([unit = _unit, handle = std::move(handle)] {
        // Locked when the closure runs, not when the report is made; a unit found alive stays so
        // until its handler returns.
        if (auto u = unit.lock()) handle(*u);
    });
}

void AdUnitEvents::OnLoaded() const {
    Post([](ADUnitBase& u) { u.HandleLoaded(); });
}

void AdUnitEvents::OnError(std::string message) const {
    // The closure owns the message because it may run after OnError has returned.
    Post([message = std::move(message)](ADUnitBase& u) { u.HandleError(message); });
}

void AdUnitEvents::OnImpression() const {
    Post([](ADUnitBase& u) { u.HandleImpression(); });
}

void AdUnitEvents::OnClick() const {
    Post([](ADUnitBase& u) { u.HandleClick(); });
}

void AdUnitEvents::OnVideoReward() const {
    Post([](ADUnitBase& u) { u.HandleVideoReward(); });
}

void AdUnitEvents::OnPaid(AD_TYPE type, int paidType, double value) const {
    Post([type, paidType, value](ADUnitBase& u) { u.HandlePaid(type, paidType, value); });
}

void AdUnitEvents::OnClose() const {
    Post([](ADUnitBase& u) { u.HandleClose(); });
}
