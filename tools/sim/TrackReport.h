#pragma once
// `korvel-sim track --level N`: the built track as JSON, one object per segment in
// placement order, so a designer sees exactly what a level's descriptors made.
#include "tools/sim/SimOptions.h"

class TrackReport {
public:
    // Exit status: 0, or 1 when the level could not be built (the reason is printed).
    static int Run(const SimOptions& options, int level);
};
