#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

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

LogState& State() {
    static LogState state;
    return state;
}

} // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
    }
    return "?";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::Exception(std::string_view text) { Write(LogLevel::Exception, text); }
void Log::Exception(const std::exception& e) { Write(LogLevel::Exception, e.what()); }

void Log::Write(LogLevel level, std::string_view text) {
    std::string line(text);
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
    for (auto& r : receivers) r(level, line);
}

int Log::AddReceiver(Receiver receiver) {
    std::lock_guard lock(State().mutex);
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
