#pragma once
// The shapes' running sounds, each a seamless loop.
#include "tools/soundgen/Synth.h"

namespace soundgen {

class RunningSounds {
public:
    static constexpr double kSeconds = 2.0;

    static Samples Boat();
    static Samples Car();
    static Samples Plane();
    static Samples Player();
    static Samples Bike();
    static Samples Wing();
    static Samples Drill();
    static Samples Snowmobile();
    static Samples Canoe();
    static Samples SandCar();
    static Samples Moto();
    static Samples Train();
    static Samples Weeder();
    // The grinds a drill makes in a wood or stone block (loops too, one second long).
    static Samples WoodDrill();
    static Samples StoneDrill();
};

} // namespace soundgen
