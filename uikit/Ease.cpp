/*
 * Turns linear progress into eased progress, deriving each family of curves from a single ease-in
 * function. Ease clamps t and picks the curve; Out and InOut mirror the ease-in, so a change to
 * Quad or Back changes all three of its variants. ParseEase gives the enum value for a name in
 * kNames.
 */
#include "uikit/Ease.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace uikit {

namespace {

constexpr float kBack = 1.70158f;
constexpr float kPi = std::numbers::pi_v<float>;

// Plays the curve at half scale, then its mirror image. With Quad, t = 0.25 gives in(0.5) * 0.5 =
// 0.125 and t = 0.75 gives 1 - 0.125 = 0.875; the halves meet at 0.5 because in(1) is 1.
float InOut(float (*in)(float), float t) {
    return t < 0.5f ? in(t * 2.0f) * 0.5f : 1.0f - in((1.0f - t) * 2.0f) * 0.5f;
}
float Quad(float t) { return t * t; }
float Cubic(float t) { return t * t * t; }
float Quart(float t) { return t * t * t * t; }
float Sine(float t) { return 1.0f - std::cos(t * kPi * 0.5f); }
// Dips below zero before rising: t = 0.5 gives about -0.088, so callers must accept results
// outside 0..1.
float Back(float t) { return t * t * ((kBack + 1.0f) * t - kBack); }
float Elastic(float t) {
    // The ends are returned exactly; the formula alone would give about -0.0005 at t = 0.
    if (t <= 0.0f || t >= 1.0f) return t;
    return -std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin((t - 1.075f) * (2.0f * kPi) / 0.3f);
}
// Runs the curve backwards and flips it: Quad at 0.25 becomes 1 - 0.75 * 0.75 = 0.4375.
float Out(float (*in)(float), float t) { return 1.0f - in(1.0f - t); }

const std::pair<std::string_view, EaseType> kNames[] = {
    {"linear", EaseType::Linear},       {"quadIn", EaseType::QuadIn},         {"quadOut", EaseType::QuadOut},
    {"quadInOut", EaseType::QuadInOut}, {"cubicIn", EaseType::CubicIn},       {"cubicOut", EaseType::CubicOut},
    {"cubicInOut", EaseType::CubicInOut}, {"quartIn", EaseType::QuartIn},     {"quartOut", EaseType::QuartOut},
    {"quartInOut", EaseType::QuartInOut}, {"sineIn", EaseType::SineIn},       {"sineOut", EaseType::SineOut},
    {"sineInOut", EaseType::SineInOut}, {"backIn", EaseType::BackIn},         {"backOut", EaseType::BackOut},
    {"backInOut", EaseType::BackInOut}, {"elasticIn", EaseType::ElasticIn},   {"elasticOut", EaseType::ElasticOut},
    {"elasticInOut", EaseType::ElasticInOut},
};

} // namespace

float Ease(EaseType type, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    switch (type) {
    case EaseType::Linear: return t;
    case EaseType::QuadIn: return Quad(t);
    case EaseType::QuadOut: return Out(Quad, t);
    case EaseType::QuadInOut: return InOut(Quad, t);
    case EaseType::CubicIn: return Cubic(t);
    case EaseType::CubicOut: return Out(Cubic, t);
    case EaseType::CubicInOut: return InOut(Cubic, t);
    case EaseType::QuartIn: return Quart(t);
    case EaseType::QuartOut: return Out(Quart, t);
    case EaseType::QuartInOut: return InOut(Quart, t);
    case EaseType::SineIn: return Sine(t);
    case EaseType::SineOut: return Out(Sine, t);
    case EaseType::SineInOut: return InOut(Sine, t);
    case EaseType::BackIn: return Back(t);
    case EaseType::BackOut: return Out(Back, t);
    case EaseType::BackInOut: return InOut(Back, t);
    case EaseType::ElasticIn: return Elastic(t);
    case EaseType::ElasticOut: return Out(Elastic, t);
    case EaseType::ElasticInOut: return InOut(Elastic, t);
    }
    return t;
}

std::optional<EaseType> ParseEase(std::string_view name) {
    for (auto& [n, type] : kNames)
        if (n == name) return type;
    return std::nullopt;
}

} // namespace uikit
