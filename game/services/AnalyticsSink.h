#pragma once
// The local stand-in for the analytics services: every event becomes one JSON line in
// "analytics.jsonl" next to the preferences store. Without a data directory (preferences
// in memory) events go nowhere. The file is rotated at ROTATE_BYTES (docs/saved-state.md).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

class AnalyticsSink {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";
    // A line that would take the file past this size first moves it to "analytics.jsonl.1"
    // (replacing the one there), so the two together stay within twice this size.
    static constexpr std::uintmax_t ROTATE_BYTES = 1024 * 1024;

    static AnalyticsSink& inst();
    static void ResetInstance();

    // {"event": name, "params": {...}, "time": unix seconds}
    void SendEvent(const std::string& name, const nlohmann::json& params);
    // Where the next event goes; empty when nowhere.
    std::filesystem::path FilePath() const;

private:
    AnalyticsSink() = default;
    static std::unique_ptr<AnalyticsSink> _inst;

    // A failing disk would log every event: the first failure is logged, then the next success.
    bool _failing = false;
};
