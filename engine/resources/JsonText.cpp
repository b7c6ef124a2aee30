#include "engine/resources/JsonText.h"

namespace eng {

namespace {

using nlohmann::json;

constexpr int kMaxHugeNumbers = 64;
// What a number no double holds becomes, after its own text.
constexpr const char* kOutOfRange = " (out of range)";

// 1-based line and column of a byte offset, for messages a person can act on.
std::string Position(std::string_view text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Reads the text again only to learn where and why the parser stopped: the parse without
// exceptions says only that it did.
struct FaultFinder : json::json_sax_t {
    std::string_view text;
    std::string reason;
    // Where a number too large for a double starts, and its text.
    size_t hugeAt = std::string::npos;
    std::string hugeToken;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string& token, const json::exception& e) override {
        std::string what = e.what();
        if (e.id == 406) {
            // The parser stands past the number; point at its start.
            what = "number " + token + " is out of range";
            position = position + 1 > token.size() ? position + 1 - token.size() : position;
            hugeAt = position - 1;
            hugeToken = token;
        } else if (auto colon = what.find(": "); e.id == 101 && colon != std::string::npos) {
            what = what.substr(colon + 2); // nlohmann's text repeats its own position
        } else if (auto bracket = what.find("] "); bracket != std::string::npos) {
            what = what.substr(bracket + 2);
        }
        reason = Position(text, position) + ": " + what;
        return false;
    }
};

// Where the text opens a list or object deeper than `limit`, or npos; strings are passed over.
size_t TooDeepAt(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

} // namespace

bool JsonText::IsOutOfRange(const json& value) {
    return value.is_string() && value.get_ref<const std::string&>().ends_with(kOutOfRange);
}

std::optional<json> JsonText::Parse(std::string_view text, std::string* error) {
    if (const size_t at = TooDeepAt(text, kMaxDepth); at != std::string_view::npos) {
        if (error)
            *error = Position(text, at + 1) + ": lists and objects nest deeper than " + std::to_string(kMaxDepth) +
                     " levels";
        return std::nullopt;
    }
    json doc = json::parse(text, nullptr, false);
    if (!doc.is_discarded()) return doc;
    // A number no double holds becomes a text saying so, so that the reader of its field
    // names the row and key and skips only that row; anything else refuses the whole text.
    std::string patched(text);
    for (int i = 0; i < kMaxHugeNumbers; ++i) {
        FaultFinder finder;
        finder.text = patched;
        json::sax_parse(patched, &finder);
        if (finder.hugeAt == std::string::npos || patched.compare(finder.hugeAt, finder.hugeToken.size(), finder.hugeToken) != 0) {
            if (error) *error = finder.reason.empty() ? "not valid JSON" : finder.reason;
            return std::nullopt;
        }
        patched.replace(finder.hugeAt, finder.hugeToken.size(), "\"" + finder.hugeToken + kOutOfRange + "\"");
        doc = json::parse(patched, nullptr, false);
        if (!doc.is_discarded()) return doc;
    }
    if (error) *error = "more than " + std::to_string(kMaxHugeNumbers) + " numbers out of range";
    return std::nullopt;
}

} // namespace eng
