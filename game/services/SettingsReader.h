#pragma once
// Reads typed values out of one JSON object of settings (a configuration file, the shipped
// country table). Each value of the wrong type, and each key that nothing asked for, is
// reported with its key; a bad value leaves the field as it was. Reasons name types, never
// values, so a secret in a settings file cannot reach the log.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class SettingsReader {
public:
    using Report = std::function<void(const std::string& key, const std::string& reason)>;

    SettingsReader(const nlohmann::json& object, Report report);

    SettingsReader& String(const std::string& key, std::string& field);
    SettingsReader& Bool(const std::string& key, bool& field);
    SettingsReader& Int(const std::string& key, int& field);
    SettingsReader& Number(const std::string& key, double& field);
    // A bad item is reported and left out; the other items are kept.
    SettingsReader& StringList(const std::string& key, std::vector<std::string>& field);
    SettingsReader& Object(const std::string& key, nlohmann::json& field);
    SettingsReader& StringMap(const std::string& key, std::map<std::string, std::string>& field);
    // Reports every key that none of the calls so far asked for.
    void ReportUnknown();

    // The JSON object in `file`. Nothing when the file is not there (error left empty) or
    // cannot be read or is not a JSON object (error says which). Safe on any thread.
    static std::optional<nlohmann::json> LoadObject(const std::filesystem::path& file, std::string& error);
    // "a string", "an integer", ... as a reason names them.
    static std::string TypeName(const nlohmann::json& value);

private:
    const nlohmann::json* Find(const std::string& key);
    void Wrong(const std::string& key, const char* expected, const nlohmann::json& found);

    const nlohmann::json& _object;
    Report _report;
    std::set<std::string> _asked;
};
