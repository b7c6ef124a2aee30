#include "engine/platform/ProcessStats.h"

#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace eng {

double ProcessStats::ThreadCpuSeconds() {
    timespec ts{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) != 0) return 0.0;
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
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stoull(line.substr(6)) * 1024; // "VmHWM:  1234 kB"
    return 0;
}

ProcessStats::Memory ProcessStats::CurrentMemory() {
    Memory m;
    std::ifstream in("/proc/self/status");
    std::string line;
    auto kb = [&](const char* key, uint64_t& out) {
        if (line.rfind(key, 0) == 0) out = std::stoull(line.substr(std::string_view(key).size())) * 1024;
    };
    while (std::getline(in, line)) {
        kb("VmRSS:", m.residentBytes);
        kb("RssAnon:", m.anonymousBytes);
        kb("RssFile:", m.fileBytes);
    }
    const struct mallinfo2 info = mallinfo2();
    m.heapInUseBytes = info.uordblks + info.hblkhd;
    m.heapFreeBytes = info.fordblks;
    return m;
}

} // namespace eng
