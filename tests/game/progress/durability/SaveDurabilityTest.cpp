/*
 * Feeds SaveDurability::Check hand-written stores and logs, with no child process and no kill. The
 * fixture's log ends inside its third step, so one log covers a saved step, an unsaved one and one
 * that has to be replayed through the real model.
 */
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/progress/KorvelModel.h"
#include "game/progress/durability/SaveDurability.h"

namespace {

using State = SaveDurability::State;

// The crash test is only as good as its check: each of these stores must fail it.
struct SaveDurabilityTest : ::testing::Test {
    void SetUp() override { eng::Resources::SetRoots(KORVEL_TEST_DATA "/progress", {}); }
    // Check's replay goes through the shared model and store, so both are reset before the next
    // test.
    void TearDown() override {
        KorvelModel::ResetInstance();
        eng::PlayerPrefs::OpenInMemory();
        eng::Resources::SetRoots({}, {});
    }
    const State before = {{"level", 3}, {"coin", 100}};
    const std::string log = "start {\"coin\":100,\"level\":3}\n"
                            "step 1 GiveRewardCoin 50\n"
                            "done 1 saved {\"coin\":150,\"level\":3}\n"
                            "step 2 AddLevel\n"
                            "done 2 unsaved {\"coin\":150,\"level\":4}\n"
                            "step 3 GiveRewardCoin 20\n";
};

TEST_F(SaveDurabilityTest, WhatTheGameWroteSinceItsLastSavedStepPasses) {
    // In order: the state after saved step 1, after unsaved step 2, and after step 3 replayed, 150
    // + 20 = 170.
    for (const State& stored : {State{{"level", 3}, {"coin", 150}}, State{{"level", 4}, {"coin", 150}},
                                State{{"level", 4}, {"coin", 170}}})
        EXPECT_EQ(SaveDurability::Check(stored, before, log), std::vector<std::string>{}) << stored.dump();
    // "st" has no line end and so gives no entry; the store must then equal `before`.
    EXPECT_EQ(SaveDurability::Check(before, before, "st"), std::vector<std::string>{}) << "killed before it read";
}

TEST_F(SaveDurabilityTest, ALostSavedStepAValueNeverWrittenOrAnIgnoredStoreFails) {
    struct Case {
        const char* what;
        State stored;
        std::string log;
    };
    // Coin 100 fails because saved step 1 dropped the start state from the possible ones.
    const Case cases[] = {
        {"the saved coins lost", {{"level", 3}, {"coin", 100}}, log},
        {"a value the game never wrote", {{"level", 3}, {"coin", 999}}, log},
        {"a key gone", {{"coin", 150}}, log},
        {"the store ignored at start", {{"level", 1}}, "start {}\n"},
        {"changed before it was read", {{"level", 9}, {"coin", 100}}, ""},
    };
    for (const auto& c : cases) EXPECT_FALSE(SaveDurability::Check(c.stored, before, c.log).empty()) << c.what;
}

} // namespace
