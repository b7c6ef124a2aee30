#pragma once
// The local stand-in for the analytics services: every event becomes one JSON line in
// "analytics.jsonl" next to the preferences store. Without a data directory (preferences
// in memory) events go nowhere.
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

class AnalyticsSink {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";

    static AnalyticsSink& inst();
    static void ResetInstance();

    // {"event": name, "params": {...}, "time": unix seconds}
    void SendEvent(const std::string& name, const nlohmann::json& params);
    // Where the next event goes; empty when nowhere.
    std::filesystem::path FilePath() const;

private:
    AnalyticsSink() = default;
    static std::unique_ptr<AnalyticsSink> _inst;
};
