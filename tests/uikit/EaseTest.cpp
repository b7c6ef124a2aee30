/*
 * Checks the easing curves by value; the loop casts integers up to ElasticInOut, so that one has
 * to stay the last enumerator for all to be reached.
 */
#include <gtest/gtest.h>

#include "uikit/Ease.h"

namespace {

using namespace uikit;

TEST(EaseTest, EasingsStartAtZeroAndEndAtOne) {
    for (int e = 0; e <= static_cast<int>(EaseType::ElasticInOut); ++e) {
        EXPECT_NEAR(Ease(static_cast<EaseType>(e), 0), 0, 1e-4) << e;
        EXPECT_NEAR(Ease(static_cast<EaseType>(e), 1), 1, 1e-4) << e;
    }
    EXPECT_GT(Ease(EaseType::BackOut, 0.7f), 1.0f); // overshoots
    EXPECT_EQ(ParseEase("quartOut"), EaseType::QuartOut);
    EXPECT_FALSE(ParseEase("wobbly"));
}

} // namespace
