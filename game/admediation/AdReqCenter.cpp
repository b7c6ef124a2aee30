/*
 * Limits how many ad requests run at once. Push queues a code and calls Process, which starts at
 * most one unit; the unit's feedback then frees its slot and calls Process again, so answers keep
 * the queue moving.
 */
#include "game/admediation/AdReqCenter.h"

#include <algorithm>

#include "engine/core/ProcessReset.h"
#include "game/admediation/ADUnitBase.h"
#include "game/admediation/ADUtil.h"

std::unique_ptr<AdReqCenter> AdReqCenter::_inst;

AdReqCenter& AdReqCenter::inst() {
    if (!_inst) {
        eng::ProcessReset::Register(&AdReqCenter::ResetInstance);
        _inst.reset(new AdReqCenter());
    }
    return *_inst;
}

void AdReqCenter::ResetInstance() { _inst.reset(); }

namespace {

int WeightOf(const std::string& code) {
    auto unit = ADUnitBase::Find(code);
    return unit ? unit->Weight() : 0;
}

} // namespace

void AdReqCenter::Push(const std::string& unitCode) {
    if (std::find(_lstPendingUnitCode.begin(), _lstPendingUnitCode.end(), unitCode) != _lstPendingUnitCode.end())
        return;
    _lstPendingUnitCode.push_back(unitCode);
    // The stable sort keeps units of equal weight in arrival order; a code with no unit weighs 0.
    std::stable_sort(_lstPendingUnitCode.begin(), _lstPendingUnitCode.end(),
                     [](const std::string& a, const std::string& b) { return WeightOf(a) > WeightOf(b); });
    Process();
}

void AdReqCenter::Process() {
    if (_lstPendingUnitCode.empty()) return;
    const float now = ADUtil::realtimeSinceStartup();
    if (_curLoadingCnt >= _maxCnt && now - _lastReqTimeMark > ADUtil::UnitLoadOvertimeSec()) ++_maxCnt;
    // With the limit at 5 and 5 in flight this still passes, so a sixth request starts and a
    // seventh waits.
    if (_curLoadingCnt > _maxCnt) return;
    while (!_lstPendingUnitCode.empty()) {
        auto unit = ADUnitBase::Find(_lstPendingUnitCode.front());
        _lstPendingUnitCode.erase(_lstPendingUnitCode.begin());
        // A code whose unit went with a new deployment gives its turn to the next one.
        if (!unit) continue;
        // The callback, count and time are set before StartLoad, so feedback arriving during that
        // call would already find its slot counted.
        unit->calleeLoadFeedback = [](ADUnitBase& u) { AdReqCenter::inst().OnLoadFeedback(u); };
        ++_curLoadingCnt;
        _lastReqTimeMark = now;
        unit->StartLoad();
        return;
    }
}

void AdReqCenter::OnLoadFeedback(ADUnitBase& unit) {
    (void)unit;
    if (_curLoadingCnt > 0) --_curLoadingCnt;
    // Takes back one step of timeout growth, never going below STD_MAX_CNT.
    if (_maxCnt >= STD_MAX_CNT + 1) --_maxCnt;
    Process();
}
