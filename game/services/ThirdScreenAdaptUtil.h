#pragma once
// The screen cutout, asked of the screen-adaptation plug-in in the way of the device's maker.
// A plug-in call that fails gives that maker's fallback, never an error.
#include <string>

class ThirdScreenAdaptUtil {
public:
    enum class ManufacturerType {
        NONE = 0,
        HUAWEI = 1,
        XIAOMI = 2,
        OPPO = 3,
        VIVO = 4,
        SAMSUNG = 5,
        APPLE = 6
    };

    static constexpr int StandDpi = 160;
    static constexpr bool IsPad = false;
    static constexpr bool IsAS = false;
    static constexpr bool hasBangs = false;

    // Of the device model ("device_model" of ServiceSettings).
    static ManufacturerType manufacturer();
    // The first of SAMSUNG, HUAWEI, VIVO, OPPO, XIAOMI the model names, in any case; "n/a": NONE.
    static ManufacturerType ManufacturerOf(const std::string& deviceModel);

    static bool HasCutoutInScreen();
    // Pixels.
    static int CutoutSize();
};
