#pragma once
// One remote-configuration value as the service keeps it, as text, read back as the type the
// caller asks for. A text that is not of that type reads as nothing, so every getter can fall
// back to its own default.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

class RemoteConfigValue {
public:
    RemoteConfigValue() = default;
    RemoteConfigValue(std::string text) : _text(std::move(text)) {} // NOLINT: values are written as they read
    RemoteConfigValue(const char* text) : _text(text) {}            // NOLINT
    RemoteConfigValue(bool value) : _text(value ? "true" : "false") {} // NOLINT
    RemoteConfigValue(int value) : _text(std::to_string(value)) {}     // NOLINT
    RemoteConfigValue(int64_t value) : _text(std::to_string(value)) {} // NOLINT
    RemoteConfigValue(double value);                                   // NOLINT

    const std::string& StringValue() const { return _text; }
    // The whole text as a decimal integer.
    std::optional<int64_t> LongValue() const;
    std::optional<double> DoubleValue() const;
    // "true", "1", "yes", "on" and their opposites, in any case.
    std::optional<bool> BooleanValue() const;

    bool operator==(const RemoteConfigValue&) const = default;

private:
    std::string _text;
};

// Keys to values: the defaults handed to the client, the fetched and the active values.
using RemoteConfigTable = std::map<std::string, RemoteConfigValue>;
