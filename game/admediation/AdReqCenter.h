#pragma once
// The queue of network requests. Units wait here by code, highest weight first, and start
// one per processing while the requests in flight are at most `_maxCnt` (so up to one
// more than it can be in flight). A network that never answers would hold its slot for
// ever, so when the limit is reached and the last request is older than the unit load
// timeout the limit grows by one; every answer shrinks it again towards STD_MAX_CNT.
// Processing happens when a code is queued and at every answer. Main thread only.
#include <memory>
#include <string>
#include <vector>

class ADUnitBase;

class AdReqCenter {
public:
    static constexpr int STD_MAX_CNT = 5;

    static AdReqCenter& inst();
    static void ResetInstance();

    // Queues the unit's request unless it is queued already.
    void Push(const std::string& unitCode);
    void Process();
    // The unit's request ended, with an ad or an error.
    void OnLoadFeedback(ADUnitBase& unit);
    // Forgets the queued codes (a new deployment built other units); requests in flight
    // still end here.
    void ClearPending() { _lstPendingUnitCode.clear(); }

    int MaxCnt() const { return _maxCnt; }
    int CurLoadingCnt() const { return _curLoadingCnt; }
    const std::vector<std::string>& PendingUnitCodes() const { return _lstPendingUnitCode; }

private:
    AdReqCenter() = default;
    static std::unique_ptr<AdReqCenter> _inst;

    int _maxCnt = STD_MAX_CNT;
    std::vector<std::string> _lstPendingUnitCode;
    int _curLoadingCnt = 0;
    float _lastReqTimeMark = 0;
};
