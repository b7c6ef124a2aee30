/*
 * Plays single simulated races and checks what they report, then adds results to RaceStats and
 * checks the sums. RaceOf makes the setup most races start from, SimRace::Run turns it into a
 * Result, and RaceStats::Add gathers results for the medians, the JSON and the CSV row. The cases
 * keep apart the ways a race can miss a win: a level that cannot be built, a fall, a racer that is
 * held, and a stall. Hand-made results test the arithmetic without running a race.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tools/sim/RaceCommand.h"
#include "tools/sim/RaceStats.h"
#include "tools/sim/SimRace.h"

namespace {

// Level 1 of the overlay is a short plain track, 2 does not parse, 3 offers a shape that does not exist;
// on 4 the car alone meets a cliff, on 5 a pit; on 6 the plane is offered for the cliff.
const std::string kOverlay = std::string(KORVEL_SIM_TEST_DIR) + "/overlay";

// Gives a quick bot on the overlay's levels; tests that need mistakes or a slow reaction change
// the returned setup.
SimRace::Setup RaceOf(int level, uint32_t seed) {
    SimRace::Setup setup;
    setup.level = level;
    setup.seed = seed;
    setup.reaction = 0.2f;
    setup.assets = kOverlay;
    return setup;
}

TEST(RaceCommandTest, LevelRanges) {
    struct Case {
        const char* text;
        bool ok;
        int first, last;
    };
    // Levels count from 1 and both ends belong to the range, so "5" means 5 to 5. A reversed
    // range, a missing end, blanks or a third number are refused.
    const Case cases[] = {{"1-47", true, 1, 47}, {"5", true, 5, 5}, {"48-89", true, 48, 89}, {"3-3", true, 3, 3},
                          {"5-3", false, 0, 0},  {"0-4", false, 0, 0}, {"-4", false, 0, 0}, {"1-", false, 0, 0},
                          {"a-b", false, 0, 0},  {"1 - 4", false, 0, 0}, {"", false, 0, 0}, {"1-2-3", false, 0, 0}};
    for (const auto& c : cases) {
        int first = 0, last = 0;
        std::string why;
        EXPECT_EQ(RaceCommand::ParseLevels(c.text, first, last, why), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(first, c.first) << c.text;
            EXPECT_EQ(last, c.last) << c.text;
        } else {
            EXPECT_FALSE(why.empty()) << c.text;
        }
    }
}

TEST(RaceSimTest, TheSameSeedPlaysTheSameRace) {
    const SimRace::Result a = SimRace::Run(RaceOf(1, 11));
    const SimRace::Result b = SimRace::Run(RaceOf(1, 11));
    ASSERT_TRUE(a.built) << a.error;
    ASSERT_TRUE(a.finished);
    EXPECT_EQ(a.rank, b.rank);
    // Compared exactly although these may be fractions: the same seed has to repeat the same
    // computation, not one close to it.
    EXPECT_EQ(a.duration, b.duration);
    EXPECT_EQ(a.gap, b.gap) << "the opponents' decisions are drawn from the seed too";
    EXPECT_EQ(a.changes, b.changes);
    // A race without a single change would compare equal above while testing few decisions.
    EXPECT_GT(a.changes, 0);
}

TEST(RaceSimTest, ALevelThatCannotBeBuiltSaysWhyAndIsNeverAWin) {
    const SimRace::Result bad = SimRace::Run(RaceOf(2, 1));
    EXPECT_FALSE(bad.built);
    EXPECT_FALSE(bad.won);
    EXPECT_NE(bad.error.find("12+"), std::string::npos) << bad.error;
    const SimRace::Result noShape = SimRace::Run(RaceOf(3, 1));
    EXPECT_FALSE(noShape.built);
    EXPECT_NE(noShape.error.find("playerInfo \"2,99\" names 99"), std::string::npos) << noShape.error;

    RaceStats stats(2);
    stats.Add(bad);
    stats.Add(bad);
    // Races that were not built stay out of Runs(), and the win rate over no runs has to be 0
    // rather than a division by zero.
    EXPECT_EQ(stats.Runs(), 0);
    EXPECT_EQ(stats.WinRate(), 0.0);
    ASSERT_EQ(stats.Errors().size(), 1u) << "the same reason is listed once";
    const auto json = stats.ToJson();
    EXPECT_TRUE(json["medianDuration"].is_null());
    // Both races share one entry, which carries the number of times the reason occurred.
    EXPECT_NE(json["errors"][0].get<std::string>().find("(2 races)"), std::string::npos);
}

TEST(RaceSimTest, ARaceThatNeverReachesTheFinishIsNeitherAFinishNorAWin) {
    const SimRace::Result held = SimRace::Run(RaceOf(4, 1));
    ASSERT_TRUE(held.built) << held.error;
    EXPECT_FALSE(held.finished);
    EXPECT_FALSE(held.fell);
    EXPECT_FALSE(held.won);
    // Rank 5 marks a race that was not finished. Entry 0 of stuck is the racer that the statistics
    // report as "Normal".
    EXPECT_EQ(held.rank, 5);
    EXPECT_TRUE(held.stuck[0]);
    EXPECT_LE(held.duration, SimRace::TIME_LIMIT);

    const SimRace::Result pit = SimRace::Run(RaceOf(5, 1));
    ASSERT_TRUE(pit.built) << pit.error;
    EXPECT_TRUE(pit.fell);
    EXPECT_FALSE(pit.finished);
    EXPECT_FALSE(pit.won);
    EXPECT_EQ(pit.rank, 5) << "the opponents are stopped at once, so none of them finished either";

    RaceStats stats(4);
    // The pit race is added twice, the second time through JSON, so that a result read back has to
    // count like the one it was written from. All three land in the last rank.
    for (const SimRace::Result& r : {held, pit, SimRace::FromJson(SimRace::ToJson(pit))}) stats.Add(r);
    EXPECT_EQ(stats.Runs(), 3);
    EXPECT_EQ(stats.WinRate(), 0.0);
    EXPECT_EQ(stats.Ranks(), (std::array<int, 5>{0, 0, 0, 0, 3}));
    // The median covers finished races only. With none it is NaN here and null in the JSON.
    EXPECT_TRUE(std::isnan(stats.MedianDuration()));
}

TEST(RaceSimTest, ABotWithoutMistakesThatStandsStillIsAStall) {
    const SimRace::Result held = SimRace::Run(RaceOf(4, 3));
    ASSERT_TRUE(held.built) << held.error;
    EXPECT_NE(held.stall.find("no progress for 5 s"), std::string::npos) << held.stall;
    EXPECT_NE(held.stall.find("on Cliif as Player"), std::string::npos) << held.stall;
    const SimRace::Result back = SimRace::FromJson(SimRace::ToJson(held));
    EXPECT_EQ(back.stall, held.stall);
    // The statistics name a stalled race by its seed, so the seed has to survive the round trip as
    // well.
    EXPECT_EQ(back.seed, 3u);

    SimRace::Setup clumsy = RaceOf(4, 3);
    clumsy.mistakes = 0.5f;
    const SimRace::Result wrongTaps = SimRace::Run(clumsy);
    EXPECT_TRUE(wrongTaps.stuck[0]);
    EXPECT_TRUE(wrongTaps.stall.empty()) << "a bot that makes mistakes may stand still";
    SimRace::Setup neverTaps = RaceOf(6, 3);
    // With a reaction this long the bot does not get to take the offered plane, so standing still
    // is its own doing and no stall. The same level and seed finish with the usual 0.2.
    neverTaps.reaction = 1000.0f;
    const SimRace::Result onFoot = SimRace::Run(neverTaps);
    EXPECT_TRUE(onFoot.stuck[0]);
    EXPECT_TRUE(onFoot.stall.empty()) << "the plane was proposed at the cliff and never taken";
    EXPECT_TRUE(SimRace::Run(RaceOf(6, 3)).finished);

    RaceStats stats(4);
    stats.Add(back);
    stats.Add(wrongTaps);
    // Both races were stuck, but only the first has a stall text, and the text decides what is
    // listed.
    ASSERT_EQ(stats.Stalls().size(), 1u);
    EXPECT_EQ(stats.Stalls()[0].seed, 3u);
    const auto json = stats.ToJson();
    EXPECT_EQ(json["stalls"], 1);
    EXPECT_EQ(json["stalledRaces"][0]["seed"], 3);
    EXPECT_EQ(json["stalledRaces"][0]["where"], held.stall);
    // In the CSV row the number of stalls comes right before the quoted text that starts with the
    // seed.
    EXPECT_NE(stats.CsvRow().find(",1,\"seed 3: no progress"), std::string::npos) << stats.CsvRow();
}

TEST(RaceSimTest, RacesThatOnceStoodStillForGoodFinish) {
    struct Case {
        int level;
        uint32_t seed;
        float reaction;
        const char* where;
    };
    const Case cases[] = {
        {16, 3, 0.6f, "held at the foot of the last stairs up, pushed back onto the stairs down"},
        {28, 2657205360u, 0.4f, "a motorcycle against a plank's edge of a rope bridge the racers pushed up"},
        {8, 2972753859u, 0.8f, "a bike climbing a rope bridge's last planks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // The assets stay unset, so these races run on the default levels and not on the overlay.
        // Level, seed and reaction together select the race, so changing one of them would test a
        // different race.
        SimRace::Setup setup;
        setup.level = c.level;
        setup.seed = c.seed;
        setup.reaction = c.reaction;
        const SimRace::Result r = SimRace::Run(setup);
        ASSERT_TRUE(r.built) << r.error;
        EXPECT_TRUE(r.finished);
        EXPECT_EQ(r.stall, "");
    }
}

TEST(RaceStatsTest, SumsRacesUpPerLevel) {
    RaceStats stats(7);
    // Derives won from a finish in first place, so a race that runs out of time while leading is
    // no win.
    auto race = [](bool finished, int rank, double duration, float gap, int changes) {
        SimRace::Result r;
        r.built = true;
        r.finished = finished;
        r.rank = rank;
        r.won = finished && rank == 1;
        r.duration = duration;
        r.gap = gap;
        r.changes = changes;
        return r;
    };
    stats.Add(race(true, 1, 20.0, 5.0f, 10));
    stats.Add(race(true, 1, 30.0, 3.0f, 12));
    stats.Add(race(true, 2, 40.0, -2.0f, 8));
    stats.Add(race(false, 5, 10.0, 0.0f, 2)); // a trap: no finish
    SimRace::Result late = race(false, 1, 150.0, 0.0f, 8); // out of time: a loss, ranked 5
    late.stuck = {true, false, false, true};
    stats.Add(late);

    EXPECT_EQ(stats.Runs(), 5);
    // Two wins in five races give 0.4. The late race carries rank 1 but did not finish, so it
    // joins the trap in the last rank and the first rank stays at 2.
    EXPECT_DOUBLE_EQ(stats.WinRate(), 0.4);
    EXPECT_EQ(stats.Ranks(), (std::array<int, 5>{2, 1, 0, 0, 2}));
    EXPECT_DOUBLE_EQ(stats.MedianDuration(), 30.0) << "over the three races that reached the finish";
    // The gaps 5, 3 and -2 have the middle value 3; counting the two zeros of the unfinished races
    // would make it 0.
    EXPECT_DOUBLE_EQ(stats.MedianGap(), 3.0);
    // This average does take all five races: (10 + 12 + 8 + 2 + 8) / 5 = 8.
    EXPECT_DOUBLE_EQ(stats.ChangesPerRace(), 8.0);

    const auto json = stats.ToJson();
    // The keys are compared in order, so the JSON has to keep them as inserted and not sorted by
    // name.
    std::vector<std::string> keys;
    for (auto& [key, value] : json.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"level", "runs", "winRate", "ranks", "medianDuration",
                                              "p90Duration", "medianGap", "changesPerRace", "stuck",
                                              "rolledOver", "stalls", "stalledRaces", "errors"}));
    EXPECT_EQ(json["stuck"]["Normal"], 1);
    EXPECT_EQ(json["stuck"]["Ai_3"], 1);
    EXPECT_EQ(json["ranks"].size(), 5u);
    // Level 7, five runs, the win rate with three decimals, then the count of first places.
    EXPECT_EQ(stats.CsvRow().substr(0, 12), "7,5,0.400,2,");
}

TEST(RaceSimTest, EveryRunOfALevelHasItsOwnSeed) {
    // Each of these lines changes one argument, so none of the three may be left out when the seed
    // is derived.
    EXPECT_NE(SimRace::RaceSeed(1, 5, 0), SimRace::RaceSeed(1, 5, 1));
    EXPECT_NE(SimRace::RaceSeed(1, 5, 0), SimRace::RaceSeed(1, 6, 0));
    EXPECT_NE(SimRace::RaceSeed(1, 5, 0), SimRace::RaceSeed(2, 5, 0));
    EXPECT_EQ(SimRace::RaceSeed(3, 9, 4), SimRace::RaceSeed(3, 9, 4));
}

} // namespace
