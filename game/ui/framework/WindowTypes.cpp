/*
 * Turns fade-in and fade-out enum values into fixed names for display or logs; the results point
 * to string literals, so callers must not free them.
 */
#include "game/ui/framework/WindowTypes.h"

const char* FadeInTypeName(FadeInType type) {
    switch (type) {
    case FadeInType::None: return "None";
    case FadeInType::ScaleIn: return "ScaleIn";
    case FadeInType::UpIn: return "UpIn";
    case FadeInType::DownIn: return "DownIn";
    case FadeInType::LeftIn: return "LeftIn";
    case FadeInType::RightIn: return "RightIn";
    }
    // Reached only by a value outside the enum, such as 6 cast to FadeInType; leaving out a
    // default case lets compilers warn about an unhandled enumerator.
    return "Unknown";
}

const char* FadeOutTypeName(FadeOutType type) {
    switch (type) {
    case FadeOutType::None: return "None";
    case FadeOutType::ScaleOut: return "ScaleOut";
    case FadeOutType::UpOut: return "UpOut";
    case FadeOutType::DownOut: return "DownOut";
    case FadeOutType::LeftOut: return "LeftOut";
    case FadeOutType::RightOut: return "RightOut";
    case FadeOutType::AlphaOut: return "AlphaOut";
    }
    return "Unknown";
}
