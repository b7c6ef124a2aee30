#pragma once
// One running tween: a float (or int) from a start to an end value over a duration.
// Made by GTween::To; set up by chaining the Set/On calls right after it.
#include <cstdint>
#include <functional>

#include "uikit/Ease.h"

namespace uikit {

class GTweener {
public:
    using Callback = std::function<void(GTweener&)>;

    GTweener& SetEase(EaseType ease) { _ease = ease; return *this; }
    GTweener& SetDelay(float seconds) { _delay = seconds; return *this; }
    // Anything the caller wants to kill its tweens by (GTween::Kill(target)).
    GTweener& SetTarget(const void* target) { _target = target; return *this; }
    GTweener& OnUpdate(Callback callback) { _onUpdate = std::move(callback); return *this; }
    GTweener& OnComplete(Callback callback) { _onComplete = std::move(callback); return *this; }

    uint32_t Id() const { return _id; }
    const void* Target() const { return _target; }
    float Value() const { return _value; }
    // The value rounded to the nearest int, for int tweens (counters, coin labels).
    int IntValue() const;
    float Normalized() const { return _duration > 0 ? _elapsed / _duration : 1.0f; }
    bool Completed() const { return _completed; }
    bool Killed() const { return _killed; }

private:
    friend class GTween;
    GTweener(uint32_t id, float start, float end, float duration, bool isInt);
    // False when it has finished and can go.
    bool Advance(float dt);
    void Finish(bool complete);

    uint32_t _id;
    float _start, _end, _duration;
    bool _isInt;
    float _value;
    float _elapsed = 0.0f;
    float _delay = 0.0f;
    EaseType _ease = EaseType::QuadOut;
    const void* _target = nullptr;
    Callback _onUpdate, _onComplete;
    bool _started = false;
    bool _completed = false;
    bool _killed = false;
};

} // namespace uikit
