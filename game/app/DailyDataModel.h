#pragma once
// The daily record: which day of the year the counters belong to, how many days in a row
// and in all the game was started, and the per-day counters. Read once at start-up (Init);
// a day that turns while the game runs counts from the next launch.
#include <memory>
#include <optional>
#include <string>

#include "game/app/DailyData.h"
#include "game/app/ModelBase.h"

class DailyDataModel : public ModelBase {
public:
    static constexpr const char* PREFS_KEY_DAILY_DATA = "dailyData";
    static constexpr const char* PREFS_KEY_CONSECUTIVE_DAY = "consecutiveDay";
    static constexpr int DAILY_VIDEO = 5;

    static DailyDataModel& inst();
    static void ResetInstance();

    // The stored record of another day (or none) starts a new day and is saved; then
    // DailyLogin. The same day again changes nothing and announces nothing.
    void Init();
    // DAILY_LOGIN with the consecutive-day count when it is a new longest run, else null.
    void DailyLogin();
    void SaveDailyData();

    int TotalLoginDay() const { return _data ? _data->totalDay : 0; }
    int NativeInterstitialDailyCnt() const { return _data ? _data->adNativeInterstitialTrapCnt : 0; }
    void OnNativeInterstitialDailyTrap();

    const std::optional<DailyData>& Data() const { return _data; }

    // The record in JSON text, and back; nothing (with `why`) for text that is not such a
    // record. Members that are missing keep their defaults.
    static std::string ToJson(const DailyData& data);
    static std::optional<DailyData> FromJson(const std::string& text, std::string& why);

private:
    DailyDataModel() = default;
    // Today's day of the year in local time.
    static int Today();
    void NewDay(int today);

    std::optional<DailyData> _data;
    static std::unique_ptr<DailyDataModel> _inst;
};
