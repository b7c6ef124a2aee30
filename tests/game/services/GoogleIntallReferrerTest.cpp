/*
 * Checks that the install referrer text is split into fields and that just a non-empty utm_source
 * is handed to the caller. Each case writes the referrer into the service settings, asks for the
 * information and pumps the main loop until the answer arrives.
 */
#include <gtest/gtest.h>

#include "game/services/GoogleIntallReferrer.h"
#include "game/services/plugins/GoogleInstallReferrer.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

using GoogleIntallReferrerTest = test::ServicesFixture;

TEST_F(GoogleIntallReferrerTest, OnlyASourceTheStoreNamesReachesTheCallback) {
    struct Case {
        const char* referrer;
        std::optional<std::string> source;
    };
    const Case cases[] = {
        {"utm_source=google-play&utm_medium=organic", "google-play"},
        {"utm_medium=cpc&utm_source=facebook&x", "facebook"},
        {"utm_medium=organic", std::nullopt},
        {"utm_source=", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.referrer);
        // Even with a delay of 0 the answer must not come inside the call itself.
        Settings(std::string(R"({"answer_delay_sec": 0, "install_referrer": ")") + c.referrer + "\"}");
        std::optional<std::map<std::string, std::string>> answer;
        GoogleIntallReferrer::GetGoogleInstallReferrerInfo([&](const auto& data) { answer = data; });
        EXPECT_FALSE(answer) << "the answer comes later, on the main thread";
        if (c.source) {
            ASSERT_TRUE(PumpUntil([&] { return answer.has_value(); }));
            EXPECT_EQ(*answer, (std::map<std::string, std::string>{{"utm_source", *c.source}}));
        } else {
            // Nothing signals that no answer will come, so the loop runs for a short while to give
            // a wrong one time to show up.
            Pump(0.05);
            EXPECT_FALSE(answer);
        }
    }
    // A field splits at its first "=", so "c=x=y" keeps "x=y"; "b" without one gets an empty
    // value, and the gap in "&&" adds no field.
    EXPECT_EQ(GoogleInstallReferrer::Fields("a=1&b&&c=x=y"),
              (std::map<std::string, std::string>{{"a", "1"}, {"b", ""}, {"c", "x=y"}}));
}

} // namespace
