/*
 * Checks that a pool creates an object when its stack is empty and otherwise resets and returns
 * the one stored last.
 */
#include <gtest/gtest.h>

#include "game/race/ObjPool.h"

namespace {

TEST(ObjPoolTest, ResetsOnlyReusedObjectsAndHandsBackTheLastStored) {
    int created = 0, resets = 0;
    ObjPool<int> pool([&] { return 100 + created++; }, [&](int& v) { ++resets; v = -v; });
    EXPECT_EQ(pool.Get(), 100);
    EXPECT_EQ(pool.Get(), 101);
    EXPECT_EQ(resets, 0) << "an empty stack creates, never resets";
    pool.Store(1);
    pool.Store(2);
    EXPECT_EQ(pool.GetAll().size(), 2u);
    EXPECT_EQ(pool.Get(), -2);
    EXPECT_EQ(resets, 1);
    // Drops the 1 still stored, so the next Get creates again: 100 + 2.
    pool.Clear();
    EXPECT_EQ(pool.Get(), 102);
}

} // namespace
