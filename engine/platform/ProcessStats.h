#pragma once
// What the benchmarks read about the process itself: CPU time of the calling thread, time
// since the process started, and its peak resident memory.
#include <cstdint>

namespace eng {

class ProcessStats {
public:
    // CPU seconds the calling thread has used (not the GL driver's worker threads).
    static double ThreadCpuSeconds();
    // Seconds since the kernel started the process (10 ms steps); negative when unknown.
    static double SecondsSinceProcessStart();
    // Peak resident set in bytes; 0 when unknown.
    static uint64_t PeakResidentBytes();
};

} // namespace eng
