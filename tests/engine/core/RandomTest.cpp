/*
 * Checks the shared random generator: reseeding repeats a sequence, integer ranges leave out the
 * upper bound, and Value() stays in [0, 1).
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"

namespace {

TEST(RandomTest, SameSeedSameSequence) {
    eng::Random::InitState(42);
    std::vector<int> a;
    for (int i = 0; i < 50; ++i) a.push_back(eng::Random::Range(0, 1000));
    eng::Random::InitState(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(eng::Random::Range(0, 1000), a[i]);
}

TEST(RandomTest, IntegerRangeExcludesMaxAndCoversEveryValue) {
    eng::Random::InitState(7);
    int seen[5] = {};
    for (int i = 0; i < 2000; ++i) {
        int v = eng::Random::Range(3, 8);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 8);
        ++seen[v - 3];
    }
    // 2000 draws over five values average 400 each, so 300 leaves room for chance.
    for (int count : seen) EXPECT_GT(count, 300);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(eng::Random::Range(5, 5), 5);
    EXPECT_EQ(eng::Random::Range(5, 2), 5);
}

TEST(RandomTest, ValueStaysBelowOne) {
    eng::Random::InitState(1);
    for (int i = 0; i < 10000; ++i) {
        float v = eng::Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
    }
}

} // namespace
