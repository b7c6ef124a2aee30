/*
 * Spawns, moves and retires particles, driven by one frame hook. Enabled systems sit in a shared
 * running list; UpdateAll walks a copy of it and calls Simulate, which ages and moves the live
 * particles before Emit adds new ones through Spawn. Awake has to come before OnEnable, because it
 * corrects the loaded fields and resolves the shape that spawning uses. Stop ends emission but
 * lets live particles run out, so a system may pass through Stopping before it is Stopped.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/gtc/constants.hpp>

#include "engine/core/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/ComponentRegistry.h"

namespace eng {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kDefaultDuration = 5.0f;
// Short looping cycles with a long frame would otherwise spin here.
constexpr int kMaxCyclesPerStep = 256;

// Holds plain pointers, so an entry must be gone before its system is: OnDisable and the
// destructor both take it out.
std::vector<ParticleSystem*>& Running() {
    static std::vector<ParticleSystem*> running;
    return running;
}

void Forget(ParticleSystem* system) { std::erase(Running(), system); }

// The frame's copy of the running list, kept for its storage; empty between frames.
std::vector<Handle<ParticleSystem>>& Scratch() {
    static std::vector<Handle<ParticleSystem>> scratch;
    return scratch;
}

} // namespace

void ParticleSystem::RegisterType() {
    ComponentRegistry::Main()
        .Register<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::_duration)
        .Field("loop", &ParticleSystem::_loop)
        .Field("startDelay", &ParticleSystem::_startDelay)
        .Field("startLifetime", &ParticleSystem::_startLifetime)
        .Field("startSpeed", &ParticleSystem::_startSpeed)
        .Field("startSize", &ParticleSystem::_startSize)
        .Field("startColor",
               [](ParticleSystem& p, const std::vector<float>& c) {
                   if (c.size() == 3 || c.size() == 4)
                       p._startColor = glm::vec4(c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f);
                   else
                       Log::Warning(fmt::format("{}: startColor needs [r, g, b] or [r, g, b, a], got {} numbers; "
                                                "it stays white",
                                                p.Where(), c.size()));
               })
        .Field("playOnAwake", &ParticleSystem::_playOnAwake)
        .Field("emissionEnabled", &ParticleSystem::_emissionEnabled)
        .Field("rateOverTime", &ParticleSystem::_rateOverTime)
        .Field("bursts",
               [](ParticleSystem& p, const std::vector<glm::vec3>& bursts) {
                   // The list is replaced, not added to. The middle number of each vector is the
                   // count, rounded to the nearest whole, so 2.6 becomes 3.
                   p._bursts.clear();
                   for (auto& b : bursts)
                       p._bursts.push_back({b.x, static_cast<int>(std::lround(b.y)), b.z});
               })
        .Field("maxParticles", &ParticleSystem::_maxParticles)
        .Field("shape", &ParticleSystem::_shapeName)
        .Field("shapeAngle", &ParticleSystem::_shapeAngle)
        .Field("shapeRadius", &ParticleSystem::_shapeRadius)
        .Field("shapeSize", &ParticleSystem::_shapeSize)
        .Field("gravityModifier", &ParticleSystem::_gravityModifier)
        .Field("worldSpace", &ParticleSystem::_worldSpace)
        .Field("randomSeed", &ParticleSystem::_randomSeed);
}

void ParticleSystem::Install(FrameLoop& loop) {
    // The hook id is not kept, so the hook stays as long as the loop does. Installing twice on one
    // loop would advance every system twice a frame.
    loop.AddFrameHook([](float deltaTime, float) { UpdateAll(deltaTime); });
}

void ParticleSystem::UpdateAll(float deltaTime) {
    if (deltaTime <= 0.0f) return;
    std::vector<Handle<ParticleSystem>> running = std::move(Scratch());
    // Walking a copy keeps the loop valid if the running list changes meanwhile; a handle whose
    // system is gone is skipped.
    running.assign(Running().begin(), Running().end());
    for (auto& handle : running)
        if (ParticleSystem* p = handle.Get(); p && p->IsActiveAndEnabled()) p->Simulate(deltaTime);
    running.clear();
    Scratch() = std::move(running);
}

ParticleSystem::~ParticleSystem() { Forget(this); }

std::string ParticleSystem::Where() const {
    return "ParticleSystem on " + (GetGameObject() ? GetGameObject()->Path() : std::string("?"));
}

void ParticleSystem::Awake() {
    // Emit relies on a duration above 0: a looping cycle of no length would use up no time and
    // turn until the cycle limit.
    if (_duration <= 0.0f) {
        Log::Warning(fmt::format("{}: duration {} is not above 0; {} is used", Where(), _duration, kDefaultDuration));
        _duration = kDefaultDuration;
    }
    if (_shapeName == "cone" || _shapeName.empty()) _shape = ParticleShape::Cone;
    else if (_shapeName == "sphere") _shape = ParticleShape::Sphere;
    else if (_shapeName == "box") _shape = ParticleShape::Box;
    else Log::Warning(fmt::format("{}: unknown shape \"{}\" (cone, sphere, box); cone is used", Where(), _shapeName));
    // Loading writes the fields directly; passing them through their setters treats a loaded value
    // like one set from code.
    SetStartDelay(_startDelay);
    SetRateOverTime(_rateOverTime);
    SetMaxParticles(_maxParticles);
    // Its own generator: effects must not move the game's seeded random sequence.
    _random = _randomSeed != 0 ? static_cast<uint32_t>(_randomSeed) : 0x9E3779B9u;
}

void ParticleSystem::OnEnable() {
    // A system listed twice would be simulated twice a frame.
    if (std::find(Running().begin(), Running().end(), this) == Running().end()) Running().push_back(this);
    // Checked at every enable, not just the first, so an effect that is not playing starts again
    // when it is re-enabled.
    if (_playOnAwake && !IsPlaying()) Play();
}

void ParticleSystem::OnDisable() { Forget(this); }

void ParticleSystem::SetDuration(float seconds) { _duration = seconds > 0.0f ? seconds : kDefaultDuration; }

void ParticleSystem::TakeRoom(int atLeast) {
    // Room for the most that can be alive at once, so that an effect does not grow its list
    // frame after frame as it fills.
    const float overTime = _rateOverTime * _startLifetime;
    float bursts = 0.0f;
    for (const ParticleBurst& b : _bursts)
        if (b.count > 0)
            bursts += static_cast<float>(b.count) *
                      (b.interval > 0.0f ? std::ceil(_startLifetime / b.interval) + 1.0f : 1.0f);
    // With rate 10, lifetime 2 s and a burst of 5 every 0.5 s this is 20 + 5 * (4 + 1) + 1 = 46.
    // The cap is applied while still in float, so a huge estimate is cut down before it becomes an
    // integer.
    const float most = std::max(std::ceil(overTime + bursts) + 1.0f, static_cast<float>(atLeast));
    _particles.reserve(static_cast<size_t>(std::min(static_cast<float>(_maxParticles), most)));
}

void ParticleSystem::Play() {
    // A one-shot whose emission has ended stays Playing until its last particle dies, and Play
    // does nothing until then. From Stopping it restarts at once, and the old particles live on
    // beside the new.
    if (_state == State::Playing) return;
    // Taken as the effect starts (it is usually made for it), not with its first particle.
    if (_particles.capacity() == 0) TakeRoom(0);
    _state = State::Playing;
    _emitting = true;
    _time = 0.0f;
    _delayLeft = _startDelay;
    _emitCarry = 0.0f;
}

void ParticleSystem::Stop() {
    _emitting = false;
    if (_state != State::Stopped) _state = _particles.empty() ? State::Stopped : State::Stopping;
}

void ParticleSystem::Clear() {
    // While Playing only the particles go and emission carries on. The list keeps its storage, so
    // a later Play reserves nothing.
    _particles.clear();
    if (_state == State::Stopping) _state = State::Stopped;
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime <= 0.0f) return;
    const glm::vec3 fall(0.0f, -kGravity * _gravityModifier * deltaTime, 0.0f);
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += deltaTime;
        if (p.age >= p.lifetime) {
            p = _particles.back(); // order does not matter to a particle renderer
            _particles.pop_back();
            // The index stays put, because the particle just moved into this slot has not been
            // aged yet.
            continue;
        }
        // Velocity changes first, so this step's fall already counts in the position.
        p.velocity += fall;
        p.position += p.velocity * deltaTime;
        ++i;
    }
    // Emission follows the aging loop, so new particles are first aged and moved in the next step.
    if (_state == State::Playing && _emitting) Emit(deltaTime);
    if (_state != State::Stopped && !_emitting && _particles.empty()) _state = State::Stopped;
}

// Splits the step wherever a cycle ends. With duration 5, _time 4.9 and a looping step of 0.3, the
// first 0.1 finishes one cycle and the other 0.2 opens the next. A start delay is used up first,
// once per Play and not per cycle; time left after kMaxCyclesPerStep cycles is dropped.
void ParticleSystem::Emit(float deltaTime) {
    float remaining = deltaTime;
    if (_delayLeft > 0.0f) {
        const float used = std::min(_delayLeft, remaining);
        _delayLeft -= used;
        remaining -= used;
        if (_delayLeft > 0.0f) return;
    }
    for (int cycles = 0; remaining > 0.0f && _emitting && cycles < kMaxCyclesPerStep;) {
        const float left = _duration - _time;
        const bool reachesEnd = remaining >= left;
        const float step = reachesEnd ? left : remaining;
        if (_emissionEnabled) {
            // The fraction is carried over: rate 10 at 1/45 s adds about 0.22 a frame, so the
            // fifth frame reaches 1.11, spawns one and keeps 0.11.
            _emitCarry += _rateOverTime * step;
            const int due = static_cast<int>(_emitCarry);
            _emitCarry -= static_cast<float>(due);
            Spawn(due);
            FireBursts(_time, reachesEnd ? _duration : _time + step);
        }
        remaining -= step;
        _time = reachesEnd ? _duration : _time + step;
        if (!reachesEnd) break;
        if (_loop) {
            _time = 0.0f;
            ++cycles;
        } else {
            _emitting = false;
        }
    }
}

// The window includes from but not to, so a burst on the edge between two steps fires once, and
// one at _duration itself does not fire.
void ParticleSystem::FireBursts(float from, float to) {
    for (auto& b : _bursts) {
        if (b.count <= 0) continue;
        if (b.interval <= 0.0f) {
            if (b.time >= from && b.time < to) Spawn(b.count);
            continue;
        }
        // Skips straight to the first repeat in the window. With time 1, interval 0.5 and a window
        // from 1.9 to 2.6, k starts at 2 and the burst fires at 2.0 and 2.5.
        const float first = std::max(0.0f, std::ceil((from - b.time) / b.interval));
        for (float k = first;; k += 1.0f) {
            const float t = b.time + k * b.interval;
            if (t >= to || t >= _duration) break;
            if (t >= from) Spawn(b.count);
        }
    }
}

// The state must not be 0, since shifts and xors of zero stay zero; Awake puts a constant in place
// of a zero seed. The top 24 bits give a value in [0, 1).
float ParticleSystem::NextFloat() {
    // xorshift32: tiny, and the same on every platform.
    _random ^= _random << 13;
    _random ^= _random >> 17;
    _random ^= _random << 5;
    return static_cast<float>(_random >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Spawn(int count) {
    // Whatever exceeds the free room is dropped, not owed to a later step. At the limit the count
    // is 0 or less and nothing spawns.
    count = std::min(count, _maxParticles - ParticleCount());
    if (count > 0 && _particles.capacity() == 0) TakeRoom(count);
    for (int i = 0; i < count; ++i) {
        glm::vec3 position(0.0f), direction(0.0f, 0.0f, 1.0f);
        switch (_shape) {
        case ParticleShape::Cone: {
            const float a = NextFloat() * glm::two_pi<float>();
            // The square root spreads points evenly over the disc; the plain number would crowd
            // them at the centre.
            const float r = std::sqrt(NextFloat());
            const glm::vec2 disc(std::cos(a) * r, std::sin(a) * r);
            position = glm::vec3(disc * _shapeRadius, 0.0f);
            // The lean grows from the axis to the rim: at 45 degrees, a point halfway out tilts by
            // about 26.6. The clamp stays short of 90, where the tangent has no finite value.
            direction = glm::normalize(glm::vec3(disc * std::tan(glm::radians(std::clamp(_shapeAngle, 0.0f, 89.0f))), 1.0f));
            break;
        }
        case ParticleShape::Sphere: {
            // An even spread in z gives an even spread over the sphere's surface.
            const float z = NextFloat() * 2.0f - 1.0f;
            const float a = NextFloat() * glm::two_pi<float>();
            const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
            direction = glm::vec3(std::cos(a) * ring, std::sin(a) * ring, z);
            // The cube root fills the volume evenly, as the square root does for the disc.
            position = direction * _shapeRadius * std::cbrt(NextFloat());
            break;
        }
        case ParticleShape::Box:
            position = (glm::vec3(NextFloat(), NextFloat(), NextFloat()) - 0.5f) * _shapeSize;
            break;
        }
        // Converted once at birth, so particles already out do not follow when the object moves.
        if (_worldSpace) {
            position = GetTransform().TransformPoint(position);
            direction = GetTransform().TransformDirection(direction);
        }
        Particle p;
        p.position = position;
        p.velocity = direction * _startSpeed;
        p.color = _startColor;
        p.size = _startSize;
        p.lifetime = _startLifetime;
        _particles.push_back(p);
    }
}

} // namespace eng
