#include "engine/physics/PivotHinge.h"

namespace eng {
namespace {

// The hinge's own rows: three that hold the pivot, two that line up the axis, then a limit.
constexpr int kPivotRows = 3;
constexpr int kAxisRows = 2;
constexpr int kMaxRows = 6;
constexpr int kSkip = 4; // floats per row in the scratch rows

bool TurnsOnlyAbout(const btRigidBody& body, const btVector3& axis) {
    // The world, or a body no push moves, takes nothing from the axis rows.
    if (body.getInvMass() == 0) return true;
    // The turning axes a body keeps free are world axes: the hinge's must be the only one.
    const btVector3 free = body.getAngularFactor();
    const btVector3 along = axis.normalized().absolute();
    for (int i = 0; i < 3; ++i)
        if (free[i] != 0 && along[i] < btScalar(0.9999)) return false;
    return true;
}

} // namespace

bool PivotHinge::AxisHeld() const {
    const btVector3 axis =
        getRigidBodyA().getCenterOfMassTransform().getBasis() * getAFrame().getBasis().getColumn(2);
    return TurnsOnlyAbout(getRigidBodyA(), axis) && TurnsOnlyAbout(getRigidBodyB(), axis);
}

void PivotHinge::getInfo1(btConstraintInfo1* info) {
    btHingeConstraint::getInfo1(info);
    _rows = info->m_numConstraintRows;
    _pivotOnly = _rows >= kPivotRows + kAxisRows && _rows <= kMaxRows && AxisHeld();
    if (_pivotOnly) info->m_numConstraintRows -= kAxisRows;
}

void PivotHinge::getInfo2(btConstraintInfo2* info) {
    if (!_pivotOnly) {
        btHingeConstraint::getInfo2(info);
        return;
    }
    // The full hinge writes its rows into scratch rows that start as the solver's do; all
    // but the axis rows are handed on.
    btScalar j1l[kMaxRows * kSkip] = {}, j1a[kMaxRows * kSkip] = {}, j2l[kMaxRows * kSkip] = {},
                            j2a[kMaxRows * kSkip] = {};
    btScalar error[kMaxRows * kSkip] = {}, cfm[kMaxRows * kSkip], lower[kMaxRows * kSkip],
                              upper[kMaxRows * kSkip];
    for (int i = 0; i < kMaxRows * kSkip; ++i) {
        cfm[i] = info->cfm[0];
        lower[i] = info->m_lowerLimit[0];
        upper[i] = info->m_upperLimit[0];
    }
    btConstraintInfo2 scratch = *info;
    scratch.m_J1linearAxis = j1l;
    scratch.m_J1angularAxis = j1a;
    scratch.m_J2linearAxis = j2l;
    scratch.m_J2angularAxis = j2a;
    scratch.rowskip = kSkip;
    scratch.m_constraintError = error;
    scratch.cfm = cfm;
    scratch.m_lowerLimit = lower;
    scratch.m_upperLimit = upper;
    btHingeConstraint::getInfo2(&scratch);
    const int s = info->rowskip;
    for (int from = 0, to = 0; from < _rows; ++from) {
        if (from >= kPivotRows && from < kPivotRows + kAxisRows) continue;
        for (int k = 0; k < 3; ++k) {
            info->m_J1linearAxis[to * s + k] = j1l[from * kSkip + k];
            info->m_J1angularAxis[to * s + k] = j1a[from * kSkip + k];
            if (info->m_J2linearAxis) info->m_J2linearAxis[to * s + k] = j2l[from * kSkip + k];
            if (info->m_J2angularAxis) info->m_J2angularAxis[to * s + k] = j2a[from * kSkip + k];
        }
        info->m_constraintError[to * s] = error[from * kSkip];
        info->cfm[to * s] = cfm[from * kSkip];
        info->m_lowerLimit[to * s] = lower[from * kSkip];
        info->m_upperLimit[to * s] = upper[from * kSkip];
        ++to;
    }
    info->m_numIterations = scratch.m_numIterations;
    info->m_damping = scratch.m_damping;
}

} // namespace eng
