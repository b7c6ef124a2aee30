#pragma once
// A group with a banner among its units. A banner that fails gets a fresh network object
// before the next unit is tried, so the strip can come back through it later.
#include "game/admediation/ADGroup.h"

class BannerGroup final : public ADGroup {
public:
    using ADGroup::ADGroup;
    void OnUnitFailed(ADUnitBase& unit) override;
};
