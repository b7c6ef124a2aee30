#pragma once
// A unit's reports as an adapter hands them to its network's threads. Any thread may call
// these: each report is carried to the main thread through the dispatcher hook and reaches
// the unit there, or nothing when the unit is gone by then. It never keeps the unit alive,
// so a network thread cannot end up destroying one.
#include <functional>
#include <memory>
#include <string>

#include "game/admediation/AdTypes.h"

class ADUnitBase;

class AdUnitEvents {
public:
    using Dispatch = std::function<void(std::function<void()>)>;

    AdUnitEvents(std::weak_ptr<ADUnitBase> unit, Dispatch dispatch)
        : _unit(std::move(unit)), _dispatch(std::move(dispatch)) {}

    void OnLoaded() const;
    void OnError(std::string message) const;
    void OnImpression() const;
    void OnClick() const;
    void OnVideoReward() const;
    void OnPaid(AD_TYPE type, int paidType, double value) const;
    void OnClose() const;

private:
    void Post(std::function<void(ADUnitBase&)> handle) const;

    std::weak_ptr<ADUnitBase> _unit;
    Dispatch _dispatch;
};
