/*
 * Reports real seconds minus the total spent suspended: suspended at 10 and resumed at 25, it
 * reads 10 throughout, then continues from 10 with 15 skipped.
 */
#include "engine/platform/SuspendableTimeSource.h"

namespace eng {

SuspendableTimeSource::SuspendableTimeSource() = default;

double SuspendableTimeSource::Seconds() const {
    return (_suspended ? _suspendedAt : _real.Seconds()) - _skipped;
}

void SuspendableTimeSource::Suspend() {
    if (_suspended) return;
    _suspendedAt = _real.Seconds();
    _suspended = true;
}

void SuspendableTimeSource::Resume() {
    if (!_suspended) return;
    _skipped += _real.Seconds() - _suspendedAt;
    _suspended = false;
}

} // namespace eng
