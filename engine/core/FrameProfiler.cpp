/*
 * Writes trace events as JSON text to one open file, whose pointer doubles as the on/off switch.
 * Start writes the opening and two naming events, Record and Count format events timed from Start,
 * and Stop closes the array. The shared state has no lock, so calls belong on one thread.
 */
#include "engine/core/FrameProfiler.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"

namespace eng {
namespace {

std::chrono::steady_clock::time_point gOrigin;
bool gFirst = true;

double Micros(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

} // namespace

bool FrameProfiler::Start(const std::string& path) {
    Stop();
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        Log::Error(fmt::format("@FrameProfiler->Start can't write {}; profiling is off", path));
        return false;
    }
    // A trace spans the whole run: the game resets the process's state as it starts, and a
    // reset only puts what is written so far on disk.
    ProcessReset::Register(&FrameProfiler::Flush);
    gFile = file;
    gOrigin = std::chrono::steady_clock::now();
    gFirst = true;
    std::fputs("{\"displayTimeUnit\":\"ms\",\"traceEvents\":[\n", gFile);
    Write(R"({"name":"process_name","ph":"M","pid":1,"tid":1,"args":{"name":"korvel"}})");
    Write(R"({"name":"thread_name","ph":"M","pid":1,"tid":1,"args":{"name":"main"}})");
    return true;
}

void FrameProfiler::Stop() {
    if (!gFile) return;
    std::fputs("\n]}\n", gFile);
    // Closing writes out what is still buffered, so a full disk may show up only here.
    if (std::fclose(gFile) != 0) Log::Error("@FrameProfiler->Stop the trace could not be written in full");
    gFile = nullptr;
}

void FrameProfiler::Flush() {
    if (gFile) std::fflush(gFile);
}

void FrameProfiler::Record(const char* name, std::chrono::steady_clock::time_point begin) {
    if (!gFile) return;
    const auto now = std::chrono::steady_clock::now();
    // Times are microseconds: a phase that begins 1.5 ms after Start and lasts 2 ms has ts 1500.0
    // and dur 2000.0.
    Write(fmt::format(R"({{"name":"{}","ph":"X","pid":1,"tid":1,"ts":{:.1f},"dur":{:.1f}}})", name,
                      Micros(begin - gOrigin), Micros(now - begin)));
}

void FrameProfiler::Count(const char* name, double value) {
    if (!gFile) return;
    Write(fmt::format(R"({{"name":"{}","ph":"C","pid":1,"tid":1,"ts":{:.1f},"args":{{"value":{:.3f}}}}})", name,
                      Micros(std::chrono::steady_clock::now() - gOrigin), value));
}

void FrameProfiler::Write(const std::string& event) {
    // The comma goes before each event but the first, so Stop can close the array without a
    // trailing comma, which JSON forbids.
    if (!gFirst) std::fputs(",\n", gFile);
    gFirst = false;
    std::fputs(event.c_str(), gFile);
}

} // namespace eng
