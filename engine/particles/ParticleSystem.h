#pragma once
// A particle effect, simulated headless so that it runs (and ends) the same with or without
// a renderer: particles are emitted over time and in bursts from a small emitter shape, fly
// with the start speed (and gravity), and die at the end of their lifetime. Runs on scaled
// game time: a frozen game freezes its effects.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace eng {

class FrameLoop;

enum class ParticleShape { Cone, Sphere, Box };

struct ParticleBurst {
    float time = 0.0f; // seconds into each cycle
    int count = 0;
    float interval = 0.0f; // above 0: again every interval until the cycle ends
};

struct Particle {
    glm::vec3 position{0.0f}; // in world space or the emitter's space, as WorldSpace() says
    glm::vec3 velocity{0.0f};
    glm::vec4 color{1.0f};
    float size = 1.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
};

class ParticleSystem : public Component {
public:
    static void RegisterType();
    // Simulates every running system once per frame by the scaled step.
    static void Install(FrameLoop& loop);
    static void UpdateAll(float deltaTime);

    ~ParticleSystem() override;

    // Starts emitting from the beginning of a cycle (start delay first); nothing when it
    // plays already. Particles still alive stay.
    void Play();
    // Stops emitting; alive particles live out their lifetime.
    void Stop();
    // Removes every particle at once.
    void Clear();
    // Emitting, or a finished non-looping run whose particles are still alive.
    bool IsPlaying() const { return _state == State::Playing; }
    // Not emitting and no particle alive.
    bool IsStopped() const { return _state == State::Stopped; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }

    // Runs the simulation by `deltaTime` seconds.
    void Simulate(float deltaTime);

    float Duration() const { return _duration; }
    void SetDuration(float seconds);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float StartDelay() const { return _startDelay; }
    void SetStartDelay(float seconds) { _startDelay = seconds < 0.0f ? 0.0f : seconds; }
    float StartLifetime() const { return _startLifetime; }
    void SetStartLifetime(float seconds) { _startLifetime = seconds; }
    float StartSpeed() const { return _startSpeed; }
    void SetStartSpeed(float speed) { _startSpeed = speed; }
    float StartSize() const { return _startSize; }
    void SetStartSize(float size) { _startSize = size; }
    glm::vec4 StartColor() const { return _startColor; }
    void SetStartColor(glm::vec4 color) { _startColor = color; }
    bool PlayOnAwake() const { return _playOnAwake; }
    bool EmissionEnabled() const { return _emissionEnabled; }
    void SetEmissionEnabled(bool enabled) { _emissionEnabled = enabled; }
    float RateOverTime() const { return _rateOverTime; }
    void SetRateOverTime(float perSecond) { _rateOverTime = perSecond < 0.0f ? 0.0f : perSecond; }
    const std::vector<ParticleBurst>& Bursts() const { return _bursts; }
    void SetBursts(std::vector<ParticleBurst> bursts) { _bursts = std::move(bursts); }
    int MaxParticles() const { return _maxParticles; }
    void SetMaxParticles(int count) { _maxParticles = count < 0 ? 0 : count; }
    ParticleShape Shape() const { return _shape; }
    void SetShape(ParticleShape shape) { _shape = shape; }
    float GravityModifier() const { return _gravityModifier; }
    void SetGravityModifier(float modifier) { _gravityModifier = modifier; }
    bool WorldSpace() const { return _worldSpace; }
    void SetWorldSpace(bool world) { _worldSpace = world; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Stopping };

    std::string Where() const;
    void Emit(float deltaTime);
    void FireBursts(float from, float to);
    void Spawn(int count);
    void TakeRoom(int atLeast);
    float NextFloat(); // [0, 1)

    // Template fields.
    float _duration = 5.0f;
    bool _loop = true;
    float _startDelay = 0.0f;
    float _startLifetime = 5.0f;
    float _startSpeed = 5.0f;
    float _startSize = 1.0f;
    glm::vec4 _startColor{1.0f};
    bool _playOnAwake = true;
    bool _emissionEnabled = true;
    float _rateOverTime = 10.0f;
    std::vector<ParticleBurst> _bursts;
    int _maxParticles = 1000;
    ParticleShape _shape = ParticleShape::Cone;
    std::string _shapeName;
    float _shapeAngle = 25.0f; // degrees
    float _shapeRadius = 1.0f;
    glm::vec3 _shapeSize{1.0f};
    float _gravityModifier = 0.0f;
    bool _worldSpace = false;
    int _randomSeed = 0;

    State _state = State::Stopped;
    bool _emitting = false;
    float _time = 0.0f; // within the current cycle
    float _delayLeft = 0.0f;
    float _emitCarry = 0.0f; // the fraction of a particle owed by the rate
    uint32_t _random = 0;
    std::vector<Particle> _particles;
};

} // namespace eng
