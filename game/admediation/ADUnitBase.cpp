/*
 * Takes a unit from request through load and show to close, and keeps the built units by code.
 * Request marks the unit as loading and queues it; StartLoad, called later by the request centre,
 * starts the timer and the adapter's request. The adapter's reports end in the Handle... methods,
 * which change the state first, then report the event and call the groups' handlers. Units that
 * are busy when a new deployment clears the registry move to a second list, which keeps them alive
 * until they finish.
 */
#include "game/admediation/ADUnitBase.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "game/admediation/ADCenter.h"
#include "game/admediation/ADGroup.h"
#include "game/admediation/ADUtil.h"
#include "game/admediation/AdMonitor.h"
#include "game/admediation/AdReqCenter.h"

namespace {

struct Units {
    std::map<std::string, std::shared_ptr<ADUnitBase>> registry;
    // Left by a new deployment while busy; each leaves this list when it disposes.
    std::vector<std::shared_ptr<ADUnitBase>> abandoned;
};

Units& Current() {
    static Units units;
    static const bool registered = (eng::ProcessReset::Register(&ADUnitBase::ResetInstance), true);
    (void)registered;
    return units;
}

float Now() { return ADUtil::realtimeSinceStartup(); }

} // namespace

// A platform or format that is not recognised becomes NONE. `_strCh` reads `_ch`, which works
// because `_ch` is declared earlier in the class. The dispatcher is copied here, on the main
// thread, so a network thread need not reach into ADUtil; hooks set later do not change it.
ADUnitBase::ADUnitBase(const AdUnitRawData& cfg)
    : _ch(AdChannelFromPlatform(cfg.platform).value_or(AD_CHANNEL::NONE)),
      _type(AdTypeFromFormat(cfg.format).value_or(AD_TYPE::NONE)), _key(cfg.unit), _code(cfg.code),
      _strCh(AdChannelName(_ch)), _reqItvSec(cfg.reqcd), _weight(cfg.weight), _dispatch(ADUtil::MainThreadDispatch()) {}

std::shared_ptr<ADUnitBase> ADUnitBase::Find(const std::string& code) {
    auto& registry = Current().registry;
    auto it = registry.find(code);
    return it == registry.end() ? nullptr : it->second;
}

void ADUnitBase::Register(std::shared_ptr<ADUnitBase> unit) {
    auto& slot = Current().registry[unit->Code()];
    slot = std::move(unit);
}

const std::map<std::string, std::shared_ptr<ADUnitBase>>& ADUnitBase::Registry() { return Current().registry; }

void ADUnitBase::ClearRegistry() {
    auto& units = Current();
    for (auto& [code, unit] : units.registry) {
        // A pending feedback marks a request in flight. A unit without one that is not on screen
        // has nothing to wait for and is disposed at once.
        if (unit->calleeLoadFeedback || unit->IsShowing()) {
            unit->_abandoned = true;
            units.abandoned.push_back(unit);
        } else {
            unit->DoDispose();
        }
    }
    units.registry.clear();
}

void ADUnitBase::ResetInstance() {
    // A show in progress holds its group, which holds the unit: both are let go of.
    auto& units = Current();
    for (auto& [code, unit] : units.registry) unit->_showingGroup.reset();
    for (auto& unit : units.abandoned) unit->_showingGroup.reset();
    units = Units();
}

// -1 means no error yet. With a `reqcd` of 30 and an error at 100 s, the unit is blocked at 129 s
// and free at 130 s.
bool ADUnitBase::IsInErrorCD() const { return _lastErrorTime != -1 && Now() - _lastErrorTime < _reqItvSec; }

// A request started at the very first moment is timed like any other.
bool ADUnitBase::IsLoadOverTime() const {
    // While the request is still queued the start time is -1, so waiting in the queue does not
    // count as load time. With a start at 10 s and a limit of 60, the unit is over time only after
    // 70 s.
    return IsLoading() && _reqStartTime >= 0 && Now() - _reqStartTime > ADUtil::UnitLoadOvertimeSec();
}

void ADUnitBase::Request(int64_t game) {
    _game = game;
    _preState = _curState;
    // Set before the push, so groups see the unit as loading while it waits in the queue and do
    // not request it again.
    _curState = AD_UNIT_STATE::LOADING;
    AdReqCenter::inst().Push(_code);
}

void ADUnitBase::StartLoad() {
    _reqStartTime = Now();
    Report(AD_UNIT_EVT::AD_REQUEST, {.game = _game});
    DoRequest();
}

void ADUnitBase::Show(const std::shared_ptr<ADGroup>& group, const std::string& scene) {
    eng::Log::Info("@ADUnitBase GroupShow with group name " + group->Code());
    // The names, the state and the cleared reward must be in place before DoShow: reports carry
    // the names, the close handler compares the group, and impression, reward and close are
    // ignored unless the unit is showing.
    _lastGroupShown = group->Code();
    _lastSceneShown = scene;
    _showingGroup = group;
    _canBeRewared = false;
    _curState = AD_UNIT_STATE::SHOWUP;
    AdMonitor::OnAdOpen(_type);
    ADCenter::CheckVideoState();
    DoShow();
}

void ADUnitBase::Hide() {
    if (IsShowing()) DoHide();
}

void ADUnitBase::Report(const char* strEvent, const ReportExtra& extra) const {
    auto& report = ADUtil::Hooks().eventReporter;
    if (!report) return;
    report(strEvent, _strCh, _code, extra.reason, extra.loadSec, extra.game, extra.fcnt, extra.ftotal,
           _lastSceneShown, _lastGroupShown, static_cast<int>(_type), extra.paidType, extra.paidValue);
}

void ADUnitBase::LoadFeedback() {
    if (!calleeLoadFeedback) return;
    // Cleared before the call so that it runs once per request, and so that ClearRegistry no
    // longer takes the unit for a busy one.
    auto feedback = std::move(calleeLoadFeedback);
    calleeLoadFeedback = nullptr;
    feedback(*this);
}

void ADUnitBase::DisposeIfAbandoned() {
    if (!_abandoned) return;
    DoDispose();
    auto& abandoned = Current().abandoned;
    // The caller holds its own reference, so this unit outlives the erase.
    abandoned.erase(std::remove(abandoned.begin(), abandoned.end(), shared_from_this()), abandoned.end());
}

void ADUnitBase::HandleLoaded() {
    _curState = AD_UNIT_STATE::LOADED;
    LoadFeedback();
    _lastLoadedTime = Now();
    _failCnt = 0;
    // A load with no timed request behind it gives no event, as there is no duration to report.
    if (_reqStartTime != -1) Report(AD_UNIT_EVT::AD_LOADED, {.loadSec = Now() - _reqStartTime});
    _reqStartTime = -1;
    DisposeIfAbandoned();
    ADCenter::CheckVideoState();
}

void ADUnitBase::HandleError(const std::string& message) {
    _curState = AD_UNIT_STATE::ERROR;
    _lastErrorTime = Now();
    _reqStartTime = -1;
    // `_failCnt` restarts at each load and `_failTotal` does not: two errors, a load and another
    // error report 1 and 3.
    ++_failCnt;
    ++_failTotal;
    LoadFeedback();
    // An error without a message still counts and starts the cool-down, but sends no event.
    if (!message.empty())
        Report(AD_UNIT_EVT::AD_ERROR, {.reason = message, .fcnt = _failCnt, .ftotal = _failTotal});
    DisposeIfAbandoned();
    ADCenter::CheckVideoState();
    // A group may request the next unit, which may fail in turn: walk a copy.
    auto groups = calleeFail;
    // Comes last, so the groups find the unit already in its error state and its request closed
    // when they choose the next one.
    for (auto& fail : groups) fail(*this);
}

void ADUnitBase::HandleImpression() {
    if (!IsShowing()) return;
    _curState = AD_UNIT_STATE::IMPRESSION;
    auto game = ADUtil::Hooks().lastGame;
    // Here `loadSec` is the time from load to impression: loaded at 20 s and seen at 50 s gives
    // 30.
    Report(AD_UNIT_EVT::AD_SHOWED, {.loadSec = Now() - _lastLoadedTime, .game = game ? game() : -1});
}

void ADUnitBase::HandleClick() {
    if (IsShowing()) Report(AD_UNIT_EVT::AD_CLICKED, {});
}

void ADUnitBase::HandleVideoReward() {
    // Only remembered here. The group passes it to the placement at the close, so the reward has
    // to arrive before that.
    if (IsShowing()) _canBeRewared = true;
}

void ADUnitBase::HandlePaid(AD_TYPE type, int paidType, double value) {
    (void)type;
    // Accepted in any state, unlike a click or an impression; after the close, the placement and
    // group names it carries are empty.
    Report(AD_UNIT_EVT::AD_PAID, {.paidType = paidType, .paidValue = value});
}

void ADUnitBase::HandleClose() {
    // One close per show: a second one would count and call back twice.
    if (!IsShowing()) return;
    _curState = AD_UNIT_STATE::CLOSED;
    AdMonitor::OnAdClose(_type, _canBeRewared);
    Report(AD_UNIT_EVT::AD_CLOSE, {});
    auto groups = calleeClose;
    // The handlers read CanBeRewared and LastGroupShown, so those are cleared afterwards. They
    // also hold their groups weakly: after a new deployment `_showingGroup` may be all that keeps
    // the old group alive to receive this close.
    for (auto& close : groups) close(*this);
    _canBeRewared = false;
    _lastGroupShown.clear();
    _lastSceneShown.clear();
    _showingGroup.reset();
    DisposeIfAbandoned();
}
