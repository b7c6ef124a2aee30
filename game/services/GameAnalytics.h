#pragma once
// Where the game composes its analytics events: race progress, ad impressions and revenue,
// the rating dialog and install attribution. Each goes to the services' facade, which drops
// the ones the operators ignore. Ad revenue is summed into "Total_Ads_Revenue_001" reports of
// at least a cent, and its lifetime total is checked against the operators' thresholds
// ("AdsLTVThreshold"); both sums survive restarts.
#include <cstdint>
#include <memory>
#include <string>

class AnalyticsParams;

class GameAnalytics {
public:
    static constexpr double ACCUMULATE_PAID_REPORT = 0.01;
    static constexpr const char* CHECK_EVENTS[] = {"fb_game_end_5", "fb_game_end_11", "fb_game_end_17"};

    // Installs the social network's check list when first made.
    static GameAnalytics& inst();
    static void ResetInstance();

    // "game_start" {"game_stage"}
    void SendGameStartEvent(int level);
    // "game_end" {"game_stage", "game_time", "rank"}; a win on level 5, 11 or 17 also
    // "fb_game_end_" and the level.
    void SendGameEndEvent(int level, int time, int rank);
    // The ad layer's reporter (hand it over as its ad-event hook). −1 leaves out "load_sec",
    // "game_name" and "adType", 0 leaves out "fcnt" and "ftotal", empty texts leave out
    // "reason", "scene" and "group"; a paidType other than 0 adds "paidType" and "paidValue"
    // and counts the revenue.
    void CollectAdData(const std::string& strEvent, const std::string& source, const std::string& unit,
                       const std::string& reason, double loadSec, int64_t game, int64_t fcnt, int64_t ftotal,
                       const std::string& scene, const std::string& group, int adType, int paidType,
                       double paidValue);
    // "RATE": where the window was opened from, the stars (0: closed without rating), the game.
    void CollectRateEvent(const std::string& open, int star, int gameName);
    void CollectUIEvent(const std::string& type);
    void SendFacebookDeepLinkUrl(const std::string& url);
    void SendTenjinDeepLinkUrl(const std::string& adNetwork, const std::string& campaignName);

    // The revenue sums from the saved state; once, before any ad can show.
    void LoadAdSavePaid();
    void InitCheckEvent();

    // The lifetime-value event of a threshold index; empty past the last.
    static std::string LTVEventName(int index);

    double PrevAccumulatePaid() const { return _prevAccumulatePaid; }
    double PrevThresholdPaid() const { return _prevThresholdPaid; }
    int ThresholdIndex() const { return _thresholdIndex; }

private:
    GameAnalytics() = default;
    void Send(const std::string& eventName, const AnalyticsParams& params);
    void CheckSendAdAccumulatePaid(double paidValue);
    void CheckSendAdThresholdPaid(double paidValue);
    static std::unique_ptr<GameAnalytics> _inst;

    double _prevAccumulatePaid = 0.0;
    double _prevThresholdPaid = 0.0;
    int _thresholdIndex = 0;
    // The last malformed threshold list warned about, so each is logged once.
    std::string _badThreshold;
};
