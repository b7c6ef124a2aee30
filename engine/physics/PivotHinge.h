#pragma once
// Engine-internal: Bullet's hinge, less the two rows that keep its axis lined up while neither
// body can turn about any other axis (rope-bridge planks, free to swing about theirs only):
// those rows never push, so the hinge moves the bodies exactly as the full one does, at three
// rows of the solver's work instead of five. Bodies free to tilt get the full hinge.
#include <btBulletDynamicsCommon.h>

namespace eng {

class PivotHinge : public btHingeConstraint {
public:
    using btHingeConstraint::btHingeConstraint;
    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;

private:
    // Both bodies turn about the hinge's axis or not at all.
    bool AxisHeld() const;

    bool _pivotOnly = false; // decided by the last getInfo1
    int _rows = 0;           // the full hinge's rows then
};

} // namespace eng
