/*
 * Registers plain functions in the process-wide reset list and reads the order they ran in from
 * g_order, which is global because a function pointer carries no state.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ProcessReset.h"

namespace {

std::string g_order;

void ResetScene() { g_order += "scene "; }
void ResetWindows() { g_order += "windows "; }
void ResetFirstService() { g_order += "first "; }
void ResetSecondService() { g_order += "second "; }

using eng::ProcessReset;

TEST(ProcessResetTest, ObjectsGoFirstInOrderThenServicesLastRegisteredFirst) {
    // Other code in the process may have registered resets already, so the count is taken relative
    // to this.
    const size_t before = ProcessReset::Count();
    ProcessReset::Register(&ResetFirstService);
    ProcessReset::Register(&ResetScene, ProcessReset::Stage::Objects);
    ProcessReset::Register(&ResetSecondService);
    ProcessReset::Register(&ResetWindows, ProcessReset::Stage::Objects);
    // A singleton made again after a reset registers again: nothing doubles.
    ProcessReset::Register(&ResetFirstService);
    // Registering again also keeps the old place: "second" still runs before "first".
    ProcessReset::Register(&ResetScene, ProcessReset::Stage::Objects);
    EXPECT_EQ(ProcessReset::Count(), before + 4);

    g_order.clear();
    ProcessReset::All();
    const size_t scene = g_order.find("scene"), windows = g_order.find("windows");
    const size_t first = g_order.find("first"), second = g_order.find("second");
    // A missing name gives npos, the largest size_t, which would pass the last comparison. With
    // "first" known to be there, the chain of less-than checks proves that the others ran too.
    ASSERT_NE(first, std::string::npos);
    EXPECT_LT(scene, windows);
    EXPECT_LT(windows, second);
    EXPECT_LT(second, first);

    g_order.clear();
    ProcessReset::All();
    EXPECT_NE(g_order.find("first"), std::string::npos) << "resets stay registered";
}

} // namespace
