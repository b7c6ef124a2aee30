/*
 * Copies values from a parsed JSON object into fields that already hold their defaults, so a
 * missing or mistyped key needs no handling by the caller. The typed getters look keys up through
 * Find, which also records the name, and return the reader so that calls can be chained.
 * ReportUnknown compares the object with those records and therefore belongs at the end of the
 * chain. LoadObject is the separate first step that turns a file into such an object.
 */
#include "game/services/SettingsReader.h"

#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include "engine/resources/JsonText.h"

// Keeps a reference, not a copy: the JSON object must outlive the reader.
SettingsReader::SettingsReader(const nlohmann::json& object, Report report)
    : _object(object), _report(std::move(report)) {}

std::optional<nlohmann::json> SettingsReader::LoadObject(const std::filesystem::path& file,
                                                         std::string& error) {
    // Cleared first, because callers tell an absent file from a bad one by whether this is empty.
    error.clear();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    // An empty file passes this test, since inserting no characters marks the output stream as
    // failed, not the input. It goes on to the parser as empty text.
    if (!in || in.bad()) {
        error = "cannot be read";
        return std::nullopt;
    }
    std::string why;
    auto json = eng::JsonText::Parse(text.str(), &why);
    if (json && json->is_object()) return json;
    error = json ? "is not a JSON object" : "is not valid JSON at " + why;
    return std::nullopt;
}

std::string SettingsReader::TypeName(const nlohmann::json& value) {
    // Must precede the general number test, which is true for integers as well: 3 is "an integer",
    // 3.5 "a number".
    if (value.is_number_integer()) return "an integer";
    if (value.is_number()) return "a number";
    if (eng::JsonText::IsOutOfRange(value)) return "a number out of range";
    if (value.is_object()) return "an object";
    if (value.is_array()) return "an array";
    if (value.is_boolean()) return "a boolean";
    if (value.is_string()) return "a string";
    return "null";
}

const nlohmann::json* SettingsReader::Find(const std::string& key) {
    // Recorded even when the key is absent or its value is bad, so a mistyped value is reported
    // once and not again as unknown.
    _asked.insert(key);
    if (!_object.is_object()) return nullptr;
    auto it = _object.find(key);
    return it == _object.end() ? nullptr : &*it;
}

void SettingsReader::Wrong(const std::string& key, const char* expected, const nlohmann::json& found) {
    _report(key, std::string("expected ") + expected + ", found " + TypeName(found));
}

SettingsReader& SettingsReader::String(const std::string& key, std::string& field) {
    if (auto* v = Find(key)) {
        if (v->is_string())
            field = v->get<std::string>();
        else
            Wrong(key, "a string", *v);
    }
    return *this;
}

SettingsReader& SettingsReader::Bool(const std::string& key, bool& field) {
    if (auto* v = Find(key)) {
        if (v->is_boolean())
            field = v->get<bool>();
        else
            Wrong(key, "true or false", *v);
    }
    return *this;
}

SettingsReader& SettingsReader::Int(const std::string& key, int& field) {
    if (auto* v = Find(key)) {
        constexpr auto kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
        // Unsigned values are compared as unsigned. Read as int64_t, 18446744073709551615 would
        // turn into -1 and pass the range check.
        const bool fits = v->is_number_unsigned() ? v->get<uint64_t>() <= uint64_t{kMax}
                                                  : v->is_number_integer() && v->get<int64_t>() >= kMin &&
                                                        v->get<int64_t>() <= kMax;
        // Judged by stored type, not by value: 3.0 is a floating-point number and is refused.
        if (!v->is_number_integer())
            Wrong(key, "an integer", *v);
        else if (!fits)
            _report(key, "integer is out of range");
        else
            field = v->get<int>();
    }
    return *this;
}

SettingsReader& SettingsReader::Number(const std::string& key, double& field) {
    if (auto* v = Find(key)) {
        // Integers pass as well, so 1 is read as 1.0.
        if (v->is_number())
            field = v->get<double>();
        else
            Wrong(key, "a number", *v);
    }
    return *this;
}

SettingsReader& SettingsReader::StringList(const std::string& key, std::vector<std::string>& field) {
    auto* v = Find(key);
    if (!v) return *this;
    if (!v->is_array()) {
        Wrong(key, "an array of strings", *v);
        return *this;
    }
    // Cleared only once the type is known to be right, so a non-array leaves the old list whole,
    // while [] empties it. ["a", 5, "b"] gives "a" and "b" and reports item 1.
    field.clear();
    for (size_t i = 0; i < v->size(); ++i) {
        const auto& item = (*v)[i];
        if (item.is_string())
            field.push_back(item.get<std::string>());
        else
            _report(key, "item " + std::to_string(i) + ": expected a string, found " + TypeName(item) +
                             "; left out");
    }
    return *this;
}

SettingsReader& SettingsReader::Object(const std::string& key, nlohmann::json& field) {
    if (auto* v = Find(key)) {
        // The object is replaced as a whole; members of the old value are not merged in.
        if (v->is_object())
            field = *v;
        else
            Wrong(key, "an object", *v);
    }
    return *this;
}

SettingsReader& SettingsReader::StringMap(const std::string& key, std::map<std::string, std::string>& field) {
    auto* v = Find(key);
    if (!v) return *this;
    if (!v->is_object()) {
        Wrong(key, "an object of strings", *v);
        return *this;
    }
    // The entries read replace the earlier map rather than adding to it, so {} leaves it empty.
    field.clear();
    for (const auto& [name, item] : v->items()) {
        if (item.is_string())
            field[name] = item.get<std::string>();
        else
            _report(key,
                    "member \"" + name + "\": expected a string, found " + TypeName(item) + "; left out");
    }
    return *this;
}

void SettingsReader::ReportUnknown() {
    if (!_object.is_object()) return;
    // Looks at top-level names only; keys inside a nested object are not checked here.
    for (const auto& [name, value] : _object.items())
        if (!_asked.count(name)) _report(name, "is not a known setting; ignored");
}
