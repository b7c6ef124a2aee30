/*
 * Rebuilds a failed unit that is subscribed, in groups of two or more, before the base class
 * handles the failure.
 */
#include "game/admediation/BannerGroup.h"

#include "game/admediation/ADUnitBase.h"

void BannerGroup::OnUnitFailed(ADUnitBase& unit) {
    if (IsSubscribed(unit) && _lstUnits.size() >= 2) unit.RebuildAd();
    ADGroup::OnUnitFailed(unit);
}
