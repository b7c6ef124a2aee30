/*
 * Chooses a group for a placement, shows through it and hands the close back to the caller. Groups
 * are looked up by code on each call, so a placement that outlives a deployment works with the
 * groups registered now and skips codes that have none. ShowThrough sets the group's close
 * handler, which leads to OnGroupClose and from there to the stored callbacks. Daily counts live
 * with the host, behind two hooks.
 */
#include "game/admediation/ADSceneBase.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "game/admediation/ADGroup.h"
#include "game/admediation/ADUnitBase.h"
#include "game/admediation/ADUtil.h"

namespace {

std::map<std::string, std::shared_ptr<ADSceneBase>>& Registry() {
    static std::map<std::string, std::shared_ptr<ADSceneBase>> registry;
    static const bool registered = (eng::ProcessReset::Register(&ADSceneBase::ResetInstance), true);
    (void)registered;
    return registry;
}

// The reading and the saving hook must be given the same name, or the limit would never see the
// shows: "shop" and "g1" give "shop_g1".
std::string CountName(const std::string& scene, const std::string& group) {
    return fmt::format("{0}_{1}", scene, group);
}

} // namespace

std::shared_ptr<ADSceneBase> ADSceneBase::Find(const std::string& code) {
    auto it = Registry().find(code);
    return it == Registry().end() ? nullptr : it->second;
}

bool ADSceneBase::Register(std::shared_ptr<ADSceneBase> scene) {
    // Copied first, because `scene` is given away in the call below.
    const std::string code = scene->Code();
    return Registry().emplace(code, std::move(scene)).second;
}

void ADSceneBase::ResetInstance() { Registry().clear(); }

int ADSceneBase::DailyCount(const std::string& group) const {
    auto& count = ADUtil::Hooks().dailyShowCount;
    // Without a counter hook the count stays 0, so any limit above 0 counts as not yet reached.
    return count ? count(CountName(Code(), group)) : 0;
}

// For a DAILY_CNT_LIMIT reference `weight` is the limit. With g1 limited to 3 and g2 after it, a
// count of 2 loads g1 alone; a count of 3 loads g1 and then g2.
void ADSceneBase::Load() {
    for (auto& ref : _info.groups) {
        auto group = ADGroup::Find(ref.group);
        if (!group) continue;
        group->Load();
        // Under its daily limit this group is the only one the placement wants.
        if (ref.policy == GROUP_POLICY::DAILY_CNT_LIMIT && DailyCount(ref.group) < ref.weight) return;
    }
}

std::shared_ptr<ADGroup> ADSceneBase::GetSuitableGroup() const {
    for (auto& ref : _info.groups) {
        auto group = ADGroup::Find(ref.group);
        if (group && group->HasAvailableUnit() && !group->IsInCD()) return group;
    }
    return nullptr;
}

void ADSceneBase::Show(InterstitialClose close) {
    auto group = GetSuitableGroup();
    if (!group) {
        eng::Log::Info("@ADSceneBase " + Code() + " has nothing to show");
        return;
    }
    calleeClose = std::move(close);
    ShowThrough(*group);
}

void ADSceneBase::Show(VideoClose videoClose) {
    auto group = GetSuitableGroup();
    if (!group) {
        eng::Log::Info("@ADSceneBase " + Code() + " has no video to show");
        if (videoClose) videoClose(false);
        return;
    }
    // Stored only once a group is found, so a refused show cannot replace the callback of one in
    // progress.
    calleeVideoClose = std::move(videoClose);
    ShowThrough(*group);
}

void ADSceneBase::ShowBanner() {
    if (auto group = GetSuitableGroup()) ShowThrough(*group);
}

// Goes through all referenced groups, not just the one last shown; Hide does nothing on a unit
// that is not showing.
void ADSceneBase::HideBanner() {
    for (auto& ref : _info.groups)
        if (auto group = ADGroup::Find(ref.group))
            for (auto& unit : group->Units())
                if (unit->Type() == AD_TYPE::BANNER) unit->Hide();
}

void ADSceneBase::ShowThrough(ADGroup& group) {
    std::weak_ptr<ADSceneBase> weak = weak_from_this();
    // Set before the show starts, so that the handler is in place whenever the close comes. The
    // weak reference keeps the group from holding the placement.
    group.calleeClose = [weak](bool isReward) {
        if (auto scene = weak.lock()) scene->OnGroupClose(isReward);
    };
    // A show that did not start is not counted against the daily limit.
    if (!group.Show(Code())) return;
    for (auto& ref : _info.groups)
        if (ref.group == group.Code() && ref.policy == GROUP_POLICY::DAILY_CNT_LIMIT) {
            if (auto& save = ADUtil::Hooks().dailyShowSave) save(CountName(Code(), ref.group));
            return;
        }
}

void ADSceneBase::OnGroupClose(bool isReward) {
    // Both callbacks are taken out before either runs, so one that starts a new show through this
    // placement does not have its new callbacks cleared.
    auto close = std::move(calleeClose);
    auto videoClose = std::move(calleeVideoClose);
    calleeClose = nullptr;
    calleeVideoClose = nullptr;
    if (close) close();
    if (videoClose) videoClose(isReward);
}
