/*
 * Runs one tween's clock: Advance uses up the delay, then eases the value and reports it, and
 * Finish ends the tween by completing or killing it.
 */
#include "uikit/GTweener.h"

#include <cmath>

namespace uikit {

GTweener::GTweener(uint32_t id, float start, float end, float duration, bool isInt)
    : _id(id), _start(start), _end(end), _duration(duration < 0 ? 0 : duration), _isInt(isInt), _value(start) {}

int GTweener::IntValue() const { return static_cast<int>(std::lround(_value)); }

bool GTweener::Advance(float dt) {
    if (_killed || _completed) return false;
    if (_delay > 0.0f) {
        _delay -= dt;
        if (_delay > 0.0f) return true;
        // Time left over from the delay goes into the tween: a delay of 0.1 and a step of 0.25
        // leave 0.15.
        dt = -_delay;
        _delay = 0.0f;
    }
    _started = true;
    _elapsed += dt;
    // A zero duration always ends here, so the division below is never by zero.
    if (_elapsed >= _duration) {
        Finish(true);
        return false;
    }
    _value = _start + (_end - _start) * Ease(_ease, _elapsed / _duration);
    if (_isInt) _value = static_cast<float>(std::lround(_value));
    if (_onUpdate) _onUpdate(*this);
    return !_killed;
}

void GTweener::Finish(bool complete) {
    if (_killed || _completed) return;
    if (!complete) {
        _killed = true;
        return;
    }
    _elapsed = _duration;
    _value = _end;
    // Set before the callbacks, so a Kill from inside them cannot complete the tween twice.
    _completed = true;
    if (_onUpdate) _onUpdate(*this);
    if (_onComplete) _onComplete(*this);
}

} // namespace uikit
