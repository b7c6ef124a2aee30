#pragma once
// The one-shot effects: interface blips, jingles and block breaks.
#include "tools/soundgen/Synth.h"

namespace soundgen {

class EffectSounds {
public:
    static Samples ButtonClick();
    static Samples Du();
    static Samples CoinMove();
    static Samples FinishWin();
    static Samples FinishLoss();
    static Samples WoodDestroy();
    static Samples StoneDestroy();
};

} // namespace soundgen
