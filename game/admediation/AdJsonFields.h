#pragma once
// Reads the fields of one JSON object of outside input (the ad configuration, the demo
// network's settings) into a record. A missing field keeps its default. A field of the
// wrong type is reported by name; what happens next depends on `skipped`: with a text
// ("unit skipped") the first bad field drops the whole record and Ok() turns false, with
// none only that field is left out.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class AdJsonFields {
public:
    using Report = std::function<void(const std::string& key, const std::string& reason)>;

    AdJsonFields(const nlohmann::json& object, Report report, std::string keyPrefix = {},
                 std::string skipped = {});

    AdJsonFields& Text(const char* key, std::string& out);
    AdJsonFields& Int(const char* key, int& out);
    AdJsonFields& Number(const char* key, float& out);
    AdJsonFields& Number(const char* key, double& out);
    AdJsonFields& Flag(const char* key, bool& out);
    // The array under `key`; null when absent or reported as not an array.
    const nlohmann::json* Array(const char* key);
    bool Ok() const { return _ok; }
    // Keys of the object that no call above asked for.
    std::vector<std::string> Unread() const;

    // "an integer", "a number", "string", ... for messages.
    static std::string TypeName(const nlohmann::json& value);

private:
    template <typename T>
    AdJsonFields& Read(const char* key, T& out, bool (nlohmann::json::*is)() const noexcept, const char* expected);
    const nlohmann::json* Find(const char* key);
    void Fail(const char* key, const std::string& expected, const nlohmann::json& found);
    void Fail(const char* key, const std::string& reason);

    const nlohmann::json& _object;
    Report _report;
    std::string _keyPrefix;
    std::string _skipped;
    bool _ok = true;
    std::set<std::string> _asked;
};
