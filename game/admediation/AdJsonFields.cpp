/*
 * Pulls typed values out of one JSON object by key. Each getter looks its key up through Find,
 * checks the type and then writes the output or calls Fail. Once a failure drops the record, Find
 * returns null, so later getters in the chain change nothing and report nothing more. The object
 * is held by reference and must outlive the reader.
 */
#include "game/admediation/AdJsonFields.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/resources/JsonText.h"

using nlohmann::json;

AdJsonFields::AdJsonFields(const json& object, Report report, std::string keyPrefix, std::string skipped)
    : _object(object), _report(std::move(report)), _keyPrefix(std::move(keyPrefix)), _skipped(std::move(skipped)) {
    // Ok() turns false here even without a skipped text. The prefix loses its trailing dot, so
    // "groups[0]." is reported as "groups[0]".
    if (!_object.is_object()) {
        _ok = false;
        std::string key = _keyPrefix;
        if (!key.empty() && key.back() == '.') key.pop_back();
        _report(key, "expected an object, found " + TypeName(_object) + (_skipped.empty() ? "" : "; " + _skipped));
    }
}

std::string AdJsonFields::TypeName(const json& value) {
    if (value.is_number_integer()) return "an integer";
    if (value.is_number()) return "a number";
    if (eng::JsonText::IsOutOfRange(value)) return "a number out of range";
    return value.type_name();
}

const json* AdJsonFields::Find(const char* key) {
    // Noted before the _ok test, so keys asked for after a failure don't turn up in Unread().
    _asked.insert(key);
    if (!_ok) return nullptr;
    auto it = _object.find(key);
    return it == _object.end() ? nullptr : &*it;
}

void AdJsonFields::Fail(const char* key, const std::string& expected, const json& found) {
    Fail(key, "expected " + expected + ", found " + TypeName(found));
}

void AdJsonFields::Fail(const char* key, const std::string& reason) {
    if (_skipped.empty()) {
        _report(_keyPrefix + key, reason + "; left at its default");
        return;
    }
    _ok = false;
    _report(_keyPrefix + key, reason + "; " + _skipped);
}

template <typename T>
AdJsonFields& AdJsonFields::Read(const char* key, T& out, bool (json::*is)() const noexcept, const char* expected) {
    if (auto* v = Find(key)) {
        // An explicit JSON null counts as found and fails here, unlike an absent key.
        if (((*v).*is)()) out = v->get<T>();
        else Fail(key, expected, *v);
    }
    return *this;
}

AdJsonFields& AdJsonFields::Text(const char* key, std::string& out) { return Read(key, out, &json::is_string, "a string"); }

AdJsonFields& AdJsonFields::Int(const char* key, int& out) {
    if (auto* v = Find(key)) {
        // 2.0 is refused as "a number", and 3000000000 is reported as out of range instead of
        // being narrowed.
        if (!v->is_number_integer()) Fail(key, "an integer", *v);
        else if (v->get<long long>() < std::numeric_limits<int>::min() || v->get<long long>() > std::numeric_limits<int>::max())
            Fail(key, "integer " + v->dump() + " is out of range");
        else out = static_cast<int>(v->get<long long>());
    }
    return *this;
}

AdJsonFields& AdJsonFields::Number(const char* key, double& out) { return Read(key, out, &json::is_number, "a number"); }

AdJsonFields& AdJsonFields::Number(const char* key, float& out) {
    // Starting from the current value keeps the default when the key is absent or bad.
    double wide = out;
    Number(key, wide);
    out = static_cast<float>(wide);
    return *this;
}

AdJsonFields& AdJsonFields::Flag(const char* key, bool& out) {
    return Read(key, out, &json::is_boolean, "true or false");
}

const json* AdJsonFields::Array(const char* key) {
    auto* v = Find(key);
    if (!v || v->is_array()) return v;
    Fail(key, "an array", *v);
    return nullptr;
}

// Call after the getters; keys come back without the prefix.
std::vector<std::string> AdJsonFields::Unread() const {
    std::vector<std::string> keys;
    if (!_object.is_object()) return keys;
    for (auto& [key, value] : _object.items())
        if (!_asked.count(key)) keys.push_back(key);
    return keys;
}
