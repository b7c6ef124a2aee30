#pragma once
// Easing curves shared by tweens and transitions.
#include <optional>
#include <string_view>

namespace uikit {

enum class EaseType {
    Linear,
    QuadIn, QuadOut, QuadInOut,
    CubicIn, CubicOut, CubicInOut,
    QuartIn, QuartOut, QuartInOut,
    SineIn, SineOut, SineInOut,
    BackIn, BackOut, BackInOut,
    ElasticIn, ElasticOut, ElasticInOut,
};

// Progress 0..1 to eased progress; t outside 0..1 is clamped.
float Ease(EaseType type, float t);
// "quadOut", "backInOut", ...; nothing for an unknown name.
std::optional<EaseType> ParseEase(std::string_view name);

} // namespace uikit
