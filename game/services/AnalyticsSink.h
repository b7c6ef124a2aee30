#pragma once
// The local stand-in for the analytics services: every event becomes one JSON line in a file
// next to the preferences store, "analytics.jsonl" for the backend's channel and
// "analytics_social.jsonl" for the social network's, so both can be inspected. Without a data
// directory (preferences in memory) events go nowhere. Each file is rotated at ROTATE_BYTES
// (docs/saved-state.md).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

class AnalyticsSink {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";
    static constexpr const char* SOCIAL_FILE_NAME = "analytics_social.jsonl";
    // A line that would take a file past this size first moves it to its name with ".1"
    // (replacing the one there), so the two together stay within twice this size.
    static constexpr std::uintmax_t ROTATE_BYTES = 1024 * 1024;

    // The backend's channel.
    static AnalyticsSink& inst();
    // The social network's channel.
    static AnalyticsSink& SocialNetwork();
    static void ResetInstance();

    // {"event": name, "params": {...}, "types": {...}, "time": unix seconds}; "types" only when given.
    void SendEvent(const std::string& name, const nlohmann::json& params, const nlohmann::json& types = {});
    // Where the next event goes; empty when nowhere.
    std::filesystem::path FilePath() const;

private:
    explicit AnalyticsSink(const char* fileName) : _fileName(fileName) {}
    static std::unique_ptr<AnalyticsSink> _inst;
    static std::unique_ptr<AnalyticsSink> _social;

    const char* _fileName;
    // A failing disk would log every event: the first failure is logged, then the next success.
    bool _failing = false;
};
