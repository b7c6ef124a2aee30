/*
 * Plays key-framed tracks over a component's children and fires label hooks as time passes them.
 * FromJson, or AddTrack and AddLabel, fill the timeline and stretch its duration. Start then
 * registers a tick, and Advance moves the time, poses the targets through Seek and calls
 * FireLabels, until Finish unregisters the tick and calls the completion callback. Hooks and
 * callbacks may stop, restart or destroy the transition, so code that goes on after a hook asks a
 * CallGuard first.
 */
#include "uikit/Transition.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "uikit/BuildContext.h"
#include "uikit/GComponent.h"
#include "uikit/GImage.h"
#include "uikit/JsonFields.h"
#include "uikit/Ticker.h"

namespace uikit {

namespace {

// FireLabels leaves out the start of its span, so a round begins this far outside the timeline to
// let a label at 0, or at the duration in reverse, fire.
constexpr float kEpsilon = 1e-5f;

// Number of value slots Seek blends. The rest of its scratch array stays unset, so Pose must read
// no more than this for the same property.
int Arity(TransitionProperty p) {
    switch (p) {
    case TransitionProperty::Position:
    case TransitionProperty::Scale: return 2;
    case TransitionProperty::Color: return 4;
    default: return 1;
    }
}

const std::pair<std::string_view, TransitionProperty> kProperties[] = {
    {"xy", TransitionProperty::Position},     {"scale", TransitionProperty::Scale},
    {"rotation", TransitionProperty::Rotation}, {"alpha", TransitionProperty::Alpha},
    {"visible", TransitionProperty::Visible}, {"color", TransitionProperty::Color},
    {"fillAmount", TransitionProperty::FillAmount}};

void Pose(GObject& o, TransitionProperty p, const float* v) {
    switch (p) {
    case TransitionProperty::Position: o.SetPosition(v[0], v[1]); break;
    case TransitionProperty::Scale: o.SetScale(v[0], v[1]); break;
    case TransitionProperty::Rotation: o.SetRotation(v[0]); break;
    case TransitionProperty::Alpha: o.SetAlpha(v[0]); break;
    case TransitionProperty::Visible: o.SetVisible(v[0] >= 0.5f); break;
    case TransitionProperty::Color: o.SetColor({v[0], v[1], v[2], v[3]}); break;
    case TransitionProperty::FillAmount:
        if (auto* image = dynamic_cast<GImage*>(&o)) image->SetFillAmount(v[0]);
        break;
    }
}

// Returns false on a value of the wrong JSON type, which makes FromJson drop that key. Booleans
// become 1 or 0, which Pose splits at 0.5.
bool ReadValue(const nlohmann::json& v, TransitionProperty p, float* out) {
    switch (p) {
    case TransitionProperty::Visible:
        if (!v.is_boolean()) return false;
        out[0] = v.get<bool>() ? 1.0f : 0.0f;
        return true;
    case TransitionProperty::Color: {
        Color c;
        if (!v.is_string() || !Color::Parse(v.get<std::string>(), c)) return false;
        out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
        return true;
    }
    case TransitionProperty::Position:
    case TransitionProperty::Scale: {
        Vec2 pair;
        if (!fields::ToPair(v, pair)) return false;
        out[0] = pair.x, out[1] = pair.y;
        return true;
    }
    default:
        if (!v.is_number()) return false;
        out[0] = v.get<float>();
        return true;
    }
}

} // namespace

Transition::Transition(GComponent& owner, std::string name)
    : _owner(owner), _name(std::move(name)), _alive(std::make_shared<bool>(true)) {}

// Clearing the flag lets a guard further up the stack see that the transition is gone. The tick
// must go too, as its lambda holds this.
Transition::~Transition() {
    *_alive = false;
    Unregister();
}

std::unique_ptr<Transition> Transition::FromJson(GComponent& owner, const nlohmann::json& d, BuildContext& context) {
    std::string name = fields::String(d, "name", "", Where(context));
    auto t = std::make_unique<Transition>(owner, name);
    const std::string where = fmt::format("{} transition \"{}\"", Where(context), name);
    for (auto& track : fields::List(d, "tracks", where)) {
        std::string targetName = fields::String(track, "target", "", where);
        std::string propName = fields::String(track, "property", "", where);
        GObject* target = targetName.empty() ? &owner : owner.GetChild(targetName);
        if (!target) {
            eng::Log::Warning(fmt::format("@UIPackage {}: no child \"{}\" to animate", where, targetName));
            continue;
        }
        const TransitionProperty* prop = nullptr;
        for (auto& [n, p] : kProperties)
            if (n == propName) prop = &p;
        if (!prop) {
            eng::Log::Warning(fmt::format("@UIPackage {}: child \"{}\": unknown property \"{}\"", where, targetName,
                                          propName));
            continue;
        }
        std::vector<TransitionKey> keys;
        for (auto& k : fields::List(track, "keys", where)) {
            TransitionKey key;
            key.time = fields::Float(k, "time", 0, where);
            std::string ease = fields::String(k, "ease", "linear", where);
            auto e = ParseEase(ease);
            if (!e) eng::Log::Warning(fmt::format("@UIPackage {}: child \"{}\": unknown ease \"{}\"", where, targetName, ease));
            key.ease = e.value_or(EaseType::Linear);
            // The contains test comes first because k["value"] needs an existing key. Order is
            // checked against the last accepted key, and equal times pass: keys at 0, 1 and 1 make
            // a jump at 1.
            if (!k.contains("value") || !ReadValue(k["value"], *prop, key.value) ||
                (!keys.empty() && key.time < keys.back().time)) {
                eng::Log::Warning(fmt::format("@UIPackage {}: child \"{}\": bad key {}", where, targetName, k.dump()));
                continue;
            }
            keys.push_back(key);
        }
        if (!keys.empty()) t->AddTrack(target, *prop, std::move(keys));
    }
    for (auto& [label, time] : fields::Object(d, "labels", where).items()) {
        if (!time.is_number()) {
            eng::Log::Warning(
                fmt::format("@UIPackage {}: label \"{}\" has no time ({})", where, label, time.dump()));
            continue;
        }
        t->AddLabel(label, time.get<float>());
    }
    return t;
}

void Transition::AddTrack(GObject* target, TransitionProperty property, std::vector<TransitionKey> keys) {
    if (keys.empty()) return;
    // Relies on the last key being the latest. Tracks and labels share one duration: keys ending
    // at 1.5 and a label at 2 give 2.
    _duration = std::max(_duration, keys.back().time);
    _tracks.push_back({(target ? target : &_owner)->Ref(), property, std::move(keys)});
}

void Transition::AddLabel(std::string label, float time) {
    _duration = std::max(_duration, time);
    _labels.push_back({std::move(label), time, {}});
}

float Transition::LabelTime(std::string_view label) const {
    for (auto& l : _labels)
        if (l.name == label) return l.time;
    return -1.0f;
}

void Transition::SetHook(std::string_view label, Callback hook) {
    for (auto& l : _labels)
        if (l.name == label) {
            l.hook = std::move(hook);
            return;
        }
    eng::Log::Warning(fmt::format("@Transition \"{}\" of \"{}\" has no label \"{}\"", _name, _owner.Name(), label));
}

void Transition::ClearHooks() {
    for (auto& l : _labels) l.hook = nullptr;
}

void Transition::Play(Callback onComplete, int times, float delay) { Start(std::move(onComplete), times, delay, false); }

void Transition::PlayReverse(Callback onComplete, int times, float delay) {
    Start(std::move(onComplete), times, delay, true);
}

void Transition::Start(Callback onComplete, int times, float delay, bool reverse) {
    // A running play is ended first: its children take its final pose and its callback is dropped
    // without being called.
    if (_playing) Stop(true, false);
    _onComplete = std::move(onComplete);
    _timesLeft = times == 0 ? 1 : times;
    _delay = delay;
    _reverse = reverse;
    _paused = false;
    _playing = true;
    // Lets a CallGuard taken during an earlier play notice the restart, even though _playing is
    // true again.
    ++_play;
    _time = reverse ? _duration : 0.0f;
    if (!_tickId) _tickId = Ticker::Add([this](float dt) { Advance(dt); });
    // Without a delay, the first pose and the start labels happen inside this call, so hooks may
    // run before Play returns. A timeline of no length also completes here, whatever the number of
    // times.
    if (_delay <= 0) {
        Seek(_time);
        const CallGuard guard(*this);
        FireLabels(reverse ? _duration + kEpsilon : -kEpsilon, _time);
        if (!guard.Interrupted() && _duration <= 0) Finish(true);
    }
}

void Transition::Stop(bool setToComplete, bool processCallback) {
    if (!_playing) return;
    if (setToComplete) Seek(_reverse ? 0.0f : _duration);
    Finish(processCallback);
}

void Transition::Finish(bool processCallback) {
    // The state is settled and the callback moved out before it runs, so a Play from inside it
    // starts afresh and keeps its own callback.
    _playing = false;
    Unregister();
    Callback done = std::move(_onComplete);
    _onComplete = nullptr;
    // Last: the callback may dispose the owner, and this transition with it.
    if (processCallback && done) done();
}

void Transition::Unregister() {
    if (_tickId) Ticker::Remove(_tickId);
    _tickId = 0;
}

void Transition::Seek(float time) {
    for (auto& track : _tracks) {
        GObject* o = track.target.Get();
        if (!o) continue;
        const auto& keys = track.keys;
        const TransitionKey* k = &keys.front();
        size_t i = 0;
        while (i + 1 < keys.size() && keys[i + 1].time <= time) ++i;
        k = &keys[i];
        // Holds the value before the first key, after the last and, for Visible, between keys.
        // Past this test, time lies strictly between k and the next key, so the division below
        // can't be by zero.
        if (i + 1 >= keys.size() || time <= k->time || track.property == TransitionProperty::Visible) {
            Pose(*o, track.property, k->value);
            continue;
        }
        const TransitionKey& n = keys[i + 1];
        // With linear easing, keys of 10 at 0 s and 30 at 2 s give t = 0.25 and a value of 15 at
        // 0.5 s.
        float t = Ease(k->ease, (time - k->time) / (n.time - k->time));
        float v[4];
        for (int j = 0; j < Arity(track.property); ++j) v[j] = k->value[j] + (n.value[j] - k->value[j]) * t;
        Pose(*o, track.property, v);
    }
}

bool Transition::CallGuard::Interrupted() const {
    // The flag is tested before _t is touched, since _t may refer to a destroyed transition.
    auto a = _alive.lock();
    return !a || !*a || !_t._playing || _t._play != _play;
}

void Transition::FireLabels(float from, float to) {
    const CallGuard guard(*this);
    for (size_t i = 0; i < _labels.size(); ++i) {
        const Label& l = _labels[i];
        // The start of the span is left out and its end included, so a label on the border of two
        // steps fires once: one at 0.5 fires for 0.4 to 0.5 but not for 0.5 to 0.6. Equal ends
        // pass nothing.
        bool passed = from < to ? (l.time > from && l.time <= to) : (l.time < from && l.time >= to);
        if (!passed || !l.hook) continue;
        // Copied because the hook may replace or clear itself while it runs.
        Callback hook = l.hook;
        hook();
        if (guard.Interrupted()) return;
    }
}

void Transition::Advance(float dt) {
    if (!_playing || _paused) return;
    const CallGuard guard(*this);
    if (_delay > 0) {
        _delay -= dt;
        if (_delay > 0) return;
        // Only the part of the step beyond the delay is played: 0.1 left and a step of 0.25 play
        // 0.15.
        dt = -_delay;
        _delay = 0;
        Seek(_time);
        FireLabels(_reverse ? _duration + kEpsilon : -kEpsilon, _time);
        if (guard.Interrupted()) return;
    }
    float prev = _time;
    float next = _reverse ? _time - dt : _time + dt;
    bool ended = _reverse ? next <= 0.0f : next >= _duration;
    if (!ended) {
        _time = next;
        Seek(_time);
        FireLabels(prev, _time);
        return;
    }
    float end = _reverse ? 0.0f : _duration;
    _time = end;
    Seek(end);
    FireLabels(prev, end);
    if (guard.Interrupted()) return;
    // A count of 1 drops to 0 and finishes, while a negative count skips the decrement and keeps
    // looping.
    if (_timesLeft > 0 && --_timesLeft == 0) {
        Finish(true);
        return;
    }
    // Loop: start the next round with what is left of the step.
    float rest = _reverse ? -next : next - _duration;
    _time = _reverse ? _duration : 0.0f;
    Seek(_time);
    FireLabels(_reverse ? _duration + kEpsilon : -kEpsilon, _time);
    if (guard.Interrupted() || rest <= 0 || _duration <= 0) return;
    // The cap keeps the remainder short of a full round, so the nested call doesn't wrap again.
    // With a duration of 1, a step of 0.3 from 0.9 carries on to 0.2, while a step of 5 lands at
    // 0.999 and the rounds between are skipped.
    Advance(std::min(rest, _duration * 0.999f));
}

} // namespace uikit
