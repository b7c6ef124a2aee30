#pragma once
// One ad slot of one network and one format: its state from request to close, the steps
// every adapter shares, and what it reports through the event hook. A network adapter
// derives from it and implements the request and the show; it reports back through the
// On... calls (or Events() from a thread of its own). Main thread, but for those reports.
//
//   INIT -Request-> LOADING -> LOADED | ERROR;  LOADED -Show-> SHOWUP -> IMPRESSION -> CLOSED
//   ERROR (after its error cool-down) and CLOSED are requested again by a later load.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/admediation/AdTypes.h"
#include "game/admediation/AdUnitEvents.h"
#include "game/admediation/AdUnitRawData.h"

class ADGroup;

class ADUnitBase : public std::enable_shared_from_this<ADUnitBase> {
public:
    using UnitCallee = std::function<void(ADUnitBase&)>;

    explicit ADUnitBase(const AdUnitRawData& cfg);
    virtual ~ADUnitBase() = default;
    ADUnitBase(const ADUnitBase&) = delete;
    ADUnitBase& operator=(const ADUnitBase&) = delete;

    // The built units by code.
    static std::shared_ptr<ADUnitBase> Find(const std::string& code);
    static void Register(std::shared_ptr<ADUnitBase> unit);
    static const std::map<std::string, std::shared_ptr<ADUnitBase>>& Registry();
    // Empties the registry for a new deployment. A unit still waiting for its network or
    // on screen is abandoned: it lives on until its result or its close, then disposes.
    static void ClearRegistry();
    static void ResetInstance();

    AD_CHANNEL Channel() const { return _ch; }
    AD_TYPE Type() const { return _type; }
    const std::string& Code() const { return _code; }
    const std::string& Key() const { return _key; }
    int Weight() const { return _weight; }
    AD_UNIT_STATE CurState() const { return _curState; }
    AD_UNIT_STATE PreState() const { return _preState; }
    bool CanBeRewared() const { return _canBeRewared; }
    bool IsAbandoned() const { return _abandoned; }
    const std::string& LastGroupShown() const { return _lastGroupShown; }

    bool IsLoading() const { return _curState == AD_UNIT_STATE::LOADING; }
    virtual bool IsAvailable() const { return _curState == AD_UNIT_STATE::LOADED; }
    bool IsFailed() const { return _curState == AD_UNIT_STATE::ERROR; }
    bool IsInvalid() const { return IsFailed() || _curState == AD_UNIT_STATE::CLOSED; }
    bool IsShowing() const { return _curState == AD_UNIT_STATE::SHOWUP || _curState == AD_UNIT_STATE::IMPRESSION; }
    virtual bool IsOccupied() const { return false; }
    bool IsInErrorCD() const;
    bool IsLoadOverTime() const;

    // Queues a request with the request centre; `game` is the host's game identifier, -1
    // for none.
    void Request(int64_t game);
    // The request centre starts the queued request: it is timed, reported and sent.
    void StartLoad();
    // Shows the loaded ad for `group` of placement `scene`.
    void Show(const std::shared_ptr<ADGroup>& group, const std::string& scene);
    // Takes a banner down; it reports its close as any ad does.
    void Hide();
    // Drops the network's ad object for a fresh one.
    virtual void RebuildAd() {}

    // The adapter's reports: any thread, while the unit lives. Each reaches the unit on
    // the main thread through the dispatcher hook.
    void OnLoaded() { Events().OnLoaded(); }
    void OnError(std::string message) { Events().OnError(std::move(message)); }
    void OnImpression() { Events().OnImpression(); }
    void OnClick() { Events().OnClick(); }
    void OnVideoReward() { Events().OnVideoReward(); }
    void OnPaid(AD_TYPE type, int paidType, double value) { Events().OnPaid(type, paidType, value); }
    void OnClose() { Events().OnClose(); }
    // The same reports for a thread that may outlive the unit.
    AdUnitEvents Events() { return AdUnitEvents(weak_from_this(), _dispatch); }

    // One entry per group that lists the unit.
    std::vector<UnitCallee> calleeClose;
    std::vector<UnitCallee> calleeFail;
    // Set by the request centre for the request in flight; called once when it ends.
    UnitCallee calleeLoadFeedback;

protected:
    virtual void DoRequest() = 0;
    virtual void DoShow() = 0;
    virtual void DoHide() {}
    virtual void DoDispose() {}

    AD_CHANNEL _ch;
    AD_TYPE _type;
    std::string _key;
    std::string _code;
    std::string _strCh;

private:
    friend class AdUnitEvents;

    // What a report carries beyond the unit's own fields.
    struct ReportExtra {
        std::string reason;
        double loadSec = -1;
        int64_t game = -1;
        int64_t fcnt = 0;
        int64_t ftotal = 0;
        int paidType = 0;
        double paidValue = 0;
    };
    void Report(const char* strEvent, const ReportExtra& extra) const;

    void HandleLoaded();
    void HandleError(const std::string& message);
    void HandleImpression();
    void HandleClick();
    void HandleVideoReward();
    void HandlePaid(AD_TYPE type, int paidType, double value);
    void HandleClose();
    void LoadFeedback();
    void DisposeIfAbandoned();

    AD_UNIT_STATE _curState = AD_UNIT_STATE::INIT;
    AD_UNIT_STATE _preState = AD_UNIT_STATE::INIT;
    bool _abandoned = false;
    float _reqStartTime = -1;
    float _reqItvSec;
    bool _canBeRewared = false;
    float _lastErrorTime = -1;
    float _lastLoadedTime = -1;
    std::string _lastGroupShown;
    std::string _lastSceneShown;
    int _weight;
    int64_t _game = -1;
    int64_t _failCnt = 0;   // errors since the last load
    int64_t _failTotal = 0; // errors in all
    // The group of the show in progress, kept alive until the close has reached it.
    std::shared_ptr<ADGroup> _showingGroup;
    AdUnitEvents::Dispatch _dispatch;
};
