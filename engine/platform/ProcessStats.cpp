#include "engine/platform/ProcessStats.h"

#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace eng {
namespace {

// Fills each field from its line of /proc/self/status ("VmHWM:  1234 kB"), in bytes; a field
// whose line is missing keeps its value.
void ReadStatus(std::initializer_list<std::pair<std::string_view, uint64_t*>> fields) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        for (const auto& [key, out] : fields)
            if (line.rfind(key, 0) == 0) *out = std::stoull(line.substr(key.size())) * 1024;
}

} // namespace

double ProcessStats::ThreadCpuSeconds() {
    timespec ts{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) != 0) return 0.0;
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double ProcessStats::ProcessCpuSeconds() {
    // The kernel's utime + stime of /proc/self/stat, without its 10 ms steps.
    timespec ts{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts) != 0) return 0.0;
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double ProcessStats::SecondsSinceProcessStart() {
    // Field 22 of /proc/self/stat is the start time in clock ticks after boot; the command
    // name (field 2) may hold spaces, so count from its closing parenthesis.
    std::ifstream in("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) return -1.0;
    std::istringstream fields(text.substr(close + 1));
    std::string field;
    unsigned long long startTicks = 0;
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22) startTicks = std::stoull(field);
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec boot{};
    if (startTicks == 0 || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return -1.0;
    const double now = static_cast<double>(boot.tv_sec) + static_cast<double>(boot.tv_nsec) * 1e-9;
    return now - static_cast<double>(startTicks) / static_cast<double>(ticksPerSecond);
}

uint64_t ProcessStats::PeakResidentBytes() {
    uint64_t peak = 0;
    ReadStatus({{"VmHWM:", &peak}});
    return peak;
}

ProcessStats::Memory ProcessStats::CurrentMemory() {
    Memory m;
    ReadStatus({{"VmRSS:", &m.residentBytes}, {"RssAnon:", &m.anonymousBytes}, {"RssFile:", &m.fileBytes}});
    const struct mallinfo2 info = mallinfo2();
    m.heapInUseBytes = info.uordblks + info.hblkhd;
    m.heapFreeBytes = info.fordblks;
    return m;
}

} // namespace eng
