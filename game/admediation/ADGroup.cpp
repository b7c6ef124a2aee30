/*
 * Walks a list of ad units in order, one request at a time, and passes a show's outcome back to
 * the placement. Load or a failure picks the next unit, subscribes the group to it in ADCenter and
 * queues its request. The units answer through handlers that Build attaches, and these act only
 * while the group is subscribed to that unit, so groups can share units. Units must be registered
 * before Build runs, since it finds them by code.
 */
#include "game/admediation/ADGroup.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "game/admediation/ADCenter.h"
#include "game/admediation/ADUnitBase.h"
#include "game/admediation/AdMonitor.h"
#include "game/admediation/BannerGroup.h"

namespace {

std::map<std::string, std::shared_ptr<ADGroup>>& Registry() {
    static std::map<std::string, std::shared_ptr<ADGroup>> registry;
    // The comma expression registers the reset once, on the first use of the registry.
    static const bool registered = (eng::ProcessReset::Register(&ADGroup::ResetInstance), true);
    (void)registered;
    return registry;
}

} // namespace

std::shared_ptr<ADGroup> ADGroup::Build(const AdGroupRawData& info) {
    std::vector<std::shared_ptr<ADUnitBase>> units;
    for (auto& ref : info.units)
        if (auto unit = ADUnitBase::Find(ref.unit)) units.push_back(std::move(unit));
    // A single banner unit is enough to make the whole group a BannerGroup.
    const bool banner = std::any_of(units.begin(), units.end(), [](auto& u) { return u->Type() == AD_TYPE::BANNER; });
    std::shared_ptr<ADGroup> group = banner ? std::make_shared<BannerGroup>(info) : std::make_shared<ADGroup>(info);
    group->_lstUnits = std::move(units);
    // The group owns its units and the units hold these handlers, so a strong capture would be a
    // cycle that keeps both alive forever.
    std::weak_ptr<ADGroup> weak = group;
    for (auto& unit : group->_lstUnits) {
        unit->calleeClose.push_back([weak](ADUnitBase& u) {
            if (auto g = weak.lock()) g->OnUnitClose(u);
        });
        unit->calleeFail.push_back([weak](ADUnitBase& u) {
            if (auto g = weak.lock()) g->OnUnitFailed(u);
        });
    }
    AdMonitor::RecordGroupCooldown(info.cooldown);
    return group;
}

std::shared_ptr<ADGroup> ADGroup::Find(const std::string& code) {
    auto it = Registry().find(code);
    return it == Registry().end() ? nullptr : it->second;
}

void ADGroup::Register(std::shared_ptr<ADGroup> group) {
    // The slot is looked up before the move, which empties `group`. A group already under that
    // code is replaced.
    auto& slot = Registry()[group->Code()];
    slot = std::move(group);
}

void ADGroup::ClearRegistry() { Registry().clear(); }

void ADGroup::ResetInstance() { Registry().clear(); }

bool ADGroup::IsSubscribed(const ADUnitBase& unit) const { return ADCenter::IsSubscribed(unit.Code(), Code()); }

void ADGroup::RequestUnit(ADUnitBase& unit) {
    // Subscribed before the request: OnUnitFailed ignores a unit the group is not subscribed to,
    // and the walk down the list would end there.
    ADCenter::Subscribe(unit.Code(), Code());
    unit.Request(-1);
}

// The first pass looks for a unit that needs no request. With A in error cool-down, B idle and C
// loading for 10 s of 60, the group waits for C and B is not requested; once C is past 60 s, the
// second pass requests B.
void ADGroup::Load() {
    for (auto& unit : _lstUnits)
        if (unit->IsAvailable() || (unit->IsLoading() && !unit->IsLoadOverTime()) || unit->IsShowing()) {
            ADCenter::Subscribe(unit->Code(), Code());
            return;
        }
    for (auto& unit : _lstUnits)
        if (!unit->IsOccupied() && !unit->IsInErrorCD() && !unit->IsLoadOverTime()) {
            RequestUnit(*unit);
            return;
        }
}

std::shared_ptr<ADUnitBase> ADGroup::FirstAvailableUnit() const {
    for (auto& unit : _lstUnits)
        if (unit->IsAvailable()) return unit;
    return nullptr;
}

bool ADGroup::IsInCD() const { return AdMonitor::IsGroupInCD(_info.cooldown); }

bool ADGroup::Show(const std::string& scene) {
    auto unit = FirstAvailableUnit();
    if (!unit) return false;
    ADCenter::Subscribe(unit->Code(), Code());
    // The unit keeps this reference until its close is handled, so the group must itself be owned
    // by a shared_ptr.
    unit->Show(shared_from_this(), scene);
    AdMonitor::MarkGroupShow(_info.cooldown);
    return true;
}

void ADGroup::OnUnitFailed(ADUnitBase& unit) {
    if (!IsSubscribed(unit)) return;
    ADCenter::Unsubscribe(unit.Code(), Code());
    // The search goes on below the failed unit. In A, B, C, when A fails while B is in error
    // cool-down, C is requested; when C fails, nothing is left and A is not tried again here.
    auto it = std::find_if(_lstUnits.begin(), _lstUnits.end(), [&](auto& u) { return u.get() == &unit; });
    if (it != _lstUnits.end()) ++it;
    for (; it != _lstUnits.end(); ++it) {
        auto& next = **it;
        if (next.IsAvailable() || next.IsLoading() || next.IsShowing()) return;
        if (next.IsInErrorCD()) continue;
        RequestUnit(next);
        return;
    }
    eng::Log::Info("@ADGroup All unit Failed in group " + Code());
    if (calleeFailed && !HasAvailableUnit()) calleeFailed(Code());
}

void ADGroup::OnUnitClose(ADUnitBase& unit) {
    if (!IsSubscribed(unit)) return;
    ADCenter::Unsubscribe(unit.Code(), Code());
    // Another group showed this shared unit. This one merely lost the ad it was waiting for, so it
    // loads again unless another of its units is ready.
    if (unit.LastGroupShown() != Code()) {
        if (!HasAvailableUnit()) Load();
        return;
    }
    AdMonitor::MarkGroupShow(_info.cooldown);
    if (!calleeClose) return;
    // Moved out before the call, so a callback that starts another show can set calleeClose
    // without destroying the function that is running.
    auto close = std::move(calleeClose);
    calleeClose = nullptr;
    close(unit.CanBeRewared());
}
