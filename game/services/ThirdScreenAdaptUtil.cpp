/*
 * Finds the device's maker from its model name and picks the cutout query or constant for that
 * maker. Both cutout methods look the maker up afresh on each call, so they follow the current
 * setting. A failed plug-in query is turned into a plain value here, and callers cannot tell it
 * from a real answer.
 */
#include "game/services/ThirdScreenAdaptUtil.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "game/services/ServiceSettings.h"
#include "game/services/plugins/ScreenAdaptUtil.h"

using ManufacturerType = ThirdScreenAdaptUtil::ManufacturerType;

ManufacturerType ThirdScreenAdaptUtil::manufacturer() {
    return ManufacturerOf(ServiceSettings::inst().DeviceModel());
}

// Upper-casing first makes the match ignore case: "samsung SM-G973F" contains "SAMSUNG" and gives
// SAMSUNG. APPLE is not in the table and is never returned.
ManufacturerType ThirdScreenAdaptUtil::ManufacturerOf(const std::string& deviceModel) {
    std::string model = deviceModel;
    // The unsigned char parameter matters, because toupper is undefined for negative char values.
    std::transform(model.begin(), model.end(), model.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    if (model == "N/A") return ManufacturerType::NONE;
    static constexpr std::pair<const char*, ManufacturerType> kMakers[] = {
        {"SAMSUNG", ManufacturerType::SAMSUNG}, {"HUAWEI", ManufacturerType::HUAWEI},
        {"VIVO", ManufacturerType::VIVO},       {"OPPO", ManufacturerType::OPPO},
        {"XIAOMI", ManufacturerType::XIAOMI},
    };
    for (const auto& [name, type] : kMakers)
        if (model.find(name) != std::string::npos) return type;
    return ManufacturerType::NONE;
}

bool ThirdScreenAdaptUtil::HasCutoutInScreen() {
    switch (manufacturer()) {
    case ManufacturerType::HUAWEI:
        return ScreenAdaptUtil::hasNotchInScreenAtHuawei().value_or(false);
    case ManufacturerType::XIAOMI:
        return ScreenAdaptUtil::hasNotchInScreenAtXiaomi().value_or(false);
    case ManufacturerType::OPPO:
        return ScreenAdaptUtil::hasNotchInScreenAtOppo().value_or(false);
    case ManufacturerType::VIVO:
        return ScreenAdaptUtil::hasNotchInScreenAtVivo().value_or(false);
    default:
        return false;
    }
}

// The size does not depend on HasCutoutInScreen: OPPO gives 80 and VIVO 32 even when that method
// says false.
int ThirdScreenAdaptUtil::CutoutSize() {
    switch (manufacturer()) {
    case ManufacturerType::HUAWEI:
        return ScreenAdaptUtil::getNotchSizeAtHuawei().value_or(0);
    case ManufacturerType::XIAOMI:
        // 89 stands in only for a failed query; a window without a cutout answers 0, and 0 is
        // kept.
        return ScreenAdaptUtil::getNotchSizeAtXiaomi().value_or(89);
    case ManufacturerType::OPPO:
        return 80;
    case ManufacturerType::VIVO:
        return 32;
    default:
        return 0;
    }
}
