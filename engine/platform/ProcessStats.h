#pragma once
// What the benchmarks read about the process itself: CPU time of the calling thread, time
// since the process started, its resident memory and what the allocator holds.
#include <cstdint>

namespace eng {

class ProcessStats {
public:
    // CPU seconds the calling thread has used (not the GL driver's worker threads).
    static double ThreadCpuSeconds();
    // CPU seconds of the whole process, every thread (the GL driver's included).
    static double ProcessCpuSeconds();
    // Seconds since the kernel started the process (10 ms steps); negative when unknown.
    static double SecondsSinceProcessStart();
    // Peak resident set in bytes; 0 when unknown.
    static uint64_t PeakResidentBytes();

    struct Memory {
        uint64_t residentBytes = 0;
        uint64_t anonymousBytes = 0; // heap, stacks and the drivers' own maps
        uint64_t fileBytes = 0;      // code and read-only data of the program and its libraries
        uint64_t heapInUseBytes = 0;
        uint64_t heapFreeBytes = 0;  // held by malloc but not in use
    };
    // The resident set now, as the kernel splits it, and malloc's own count; zeros when unknown.
    static Memory CurrentMemory();
};

} // namespace eng
