#include <gtest/gtest.h>

#include "game/admediation/AdTypes.h"

namespace {

TEST(AdTypesTest, EachChannelHasItsReportNameInOrderAndIsFoundByIt) {
    const std::vector<std::string_view> names = {"admob", "facebook", "engineads", "adcolony", "mintegral",
                                                 "chartboost", "baidu", "wmad", "iron", "applovin",
                                                 "huawei", "topon", "taurus", "maxapplovin"};
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(AdChannelName(static_cast<AD_CHANNEL>(i)), names[i]);
        EXPECT_EQ(AdChannelFromPlatform(names[i]), static_cast<AD_CHANNEL>(i));
    }
    EXPECT_EQ(AdChannelName(AD_CHANNEL::NONE), "");
    EXPECT_EQ(AdChannelFromPlatform("Admob"), std::nullopt);
}

TEST(AdTypesTest, EachFormatNamesItsType) {
    const std::vector<std::pair<std::string_view, AD_TYPE>> formats = {
        {"banner", AD_TYPE::BANNER},
        {"interstitial", AD_TYPE::INTERSTITIAL},
        {"reward.video", AD_TYPE::VIDEO},
        {"native", AD_TYPE::NATIVE},
        {"native.interstitial", AD_TYPE::NATIVE_INTERSTITIAL},
        {"native.banner", AD_TYPE::NATIVE_BANNER},
    };
    for (auto [format, type] : formats) {
        EXPECT_EQ(AdTypeFromFormat(format), type);
        EXPECT_EQ(AdTypeFormat(type), format);
    }
    EXPECT_EQ(AdTypeFromFormat("video"), std::nullopt);
    EXPECT_EQ(AdTypeFormat(AD_TYPE::NONE), "");
}

} // namespace
