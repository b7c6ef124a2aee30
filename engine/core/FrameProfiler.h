#pragma once
// Times the phases of each frame (engine, physics, game logic, UI layout, draw submission,
// present) and writes them as Chrome trace events, for `korvel --profile FILE`; a browser's
// tracing view (chrome://tracing, ui.perfetto.dev) opens the file. The events go to the file
// as they end, so a long run holds no more than one buffered line in memory.
// Off unless started: a Scope then costs one branch.
#include <chrono>
#include <cstdio>
#include <string>

namespace eng {

class FrameProfiler {
public:
    // Begins a trace in `path`, ending one already open; false (logged) when the file can't be
    // written, and profiling stays off.
    static bool Start(const std::string& path);
    // Closes the trace so that it is valid JSON; nothing when none is open.
    static void Stop();
    static bool Active() { return gFile != nullptr; }
    // What is recorded so far goes to the file; the trace goes on.
    static void Flush();

    // One complete event from `begin` to now, under `name` (a string literal: it is kept).
    static void Record(const char* name, std::chrono::steady_clock::time_point begin);
    // A counter track (process CPU per frame, draw calls) at this moment.
    static void Count(const char* name, double value);

    class Scope {
    public:
        explicit Scope(const char* name) : _name(Active() ? name : nullptr) {
            if (_name) _begin = std::chrono::steady_clock::now();
        }
        ~Scope() {
            if (_name) Record(_name, _begin);
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        const char* _name;
        std::chrono::steady_clock::time_point _begin;
    };

private:
    static void Write(const std::string& event);

    static inline std::FILE* gFile = nullptr;
};

} // namespace eng
