/*
 * Sends each message to stderr and to registered receivers as a single printable line. The level
 * methods all go through Write, which escapes the text with Printable, takes a snapshot of the
 * settings and receivers under a mutex, and then delivers with the mutex released. The stderr
 * level limits stderr alone; receivers get every message.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

#include <fmt/format.h>

namespace eng {
namespace {

struct ReceiverEntry {
    int id;
    Log::Receiver fn;
};

struct LogState {
    std::mutex mutex;
    std::vector<ReceiverEntry> receivers;
    int nextId = 1;
    LogLevel stderrLevel = LogLevel::Info;
};

// Built on first use, so logging also works from the static initialisers of other files.
LogState& State() {
    static LogState state;
    return state;
}

// Length of the well-formed UTF-8 sequence at the start of `s` and its code point; 0 when
// it is not one (a stray or missing continuation byte, an overlong form, a surrogate).
size_t DecodeUtf8(std::string_view s, char32_t& cp) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0)
        length = 2, cp = lead & 0x1F, min = 0x80;
    else if ((lead & 0xF0) == 0xE0)
        length = 3, cp = lead & 0x0F, min = 0x800;
    else if ((lead & 0xF8) == 0xF0)
        length = 4, cp = lead & 0x07, min = 0x10000;
    else
        return 0;
    if (s.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    // `min` is the smallest code point that needs this length. C0 AF decodes to 0x2F, below 0x80,
    // so it is refused as overlong.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

} // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
    case LogLevel::Assert: return "assert";
    }
    return "?";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::Exception(std::string_view text) { Write(LogLevel::Exception, text); }
void Log::Exception(const std::exception& e) { Write(LogLevel::Exception, e.what()); }
void Log::Assert(std::string_view text) { Write(LogLevel::Assert, text); }

std::string Log::Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        char32_t cp = 0;
        const size_t length = DecodeUtf8(text, cp);
        // Line breaks and control characters are escaped below, so one message can't spread over
        // several lines or drive the terminal.
        if (length == 0)
            out += fmt::format("\\x{:02x}", static_cast<unsigned char>(text[0]));
        else if (cp == '\n')
            out += "\\n";
        else if (cp == '\r')
            out += "\\r";
        else if (cp == '\t')
            out += "\\t";
        else if (cp < 0x20 || cp == 0x7F)
            out += fmt::format("\\x{:02x}", static_cast<unsigned>(cp));
        // C1 controls: many terminals take U+009B alone as the start of a command.
        else if (cp >= 0x80 && cp < 0xA0)
            out += fmt::format("\\u{:04x}", static_cast<unsigned>(cp));
        else
            out.append(text.substr(0, length));
        // A bad byte has length 0 but must still be consumed, or the loop would never end.
        // Skipping just one lets decoding pick up again at the next byte: C3 41 prints as \xc3
        // followed by A.
        text.remove_prefix(std::max<size_t>(length, 1));
    }
    return out;
}

void Log::Write(LogLevel level, std::string_view text) {
    const std::string line = Printable(text);
    std::vector<Receiver> receivers;
    LogLevel threshold;
    {
        // Copy out so a receiver may add or remove receivers, or log again, without deadlock.
        std::lock_guard lock(State().mutex);
        threshold = State().stderrLevel;
        receivers.reserve(State().receivers.size());
        for (auto& r : State().receivers) receivers.push_back(r.fn);
    }
    if (level >= threshold) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), line.c_str());
    // These are copies, so a receiver removed by another thread during this call may still get
    // this message.
    for (auto& r : receivers) r(level, line);
}

int Log::AddReceiver(Receiver receiver) {
    std::lock_guard lock(State().mutex);
    // Ids only count up, so an old id passed to RemoveReceiver can't remove a later receiver; an
    // unknown id does nothing.
    int id = State().nextId++;
    State().receivers.push_back({id, std::move(receiver)});
    return id;
}

void Log::RemoveReceiver(int id) {
    std::lock_guard lock(State().mutex);
    auto& list = State().receivers;
    std::erase_if(list, [id](const ReceiverEntry& r) { return r.id == id; });
}

void Log::SetStderrLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().stderrLevel = level;
}

LogLevel Log::StderrLevel() {
    std::lock_guard lock(State().mutex);
    return State().stderrLevel;
}

} // namespace eng
