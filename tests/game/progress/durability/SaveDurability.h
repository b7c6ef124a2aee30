#pragma once
// What the crash test's child plays and what the store may hold once the child is killed.
// The child logs one line per step: "start <state>" once it has read the store, then
// "step <n> <call>" before each call into the progress model and "done <n> saved|unsaved
// <state>" after it, saved when every change so far has reached the file. A state is the
// model's keys as a JSON object, absent keys left out.
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class KorvelModel;

class SaveDurability {
public:
    using State = nlohmann::json;

    // The model's keys as the preferences store holds them now.
    static State Read();
    // A call a player's next race or purchase makes, with its arguments written out.
    static std::string NextStep(const KorvelModel& model, std::mt19937& rng);
    static void Apply(KorvelModel& model, const std::string& step);
    // The state after `step` from `before`, played in memory.
    static State Replay(const State& before, const std::string& step);
    // What is wrong with `stored`, found after the child was killed, given what the store
    // held before the child started and the child's log; empty when nothing is.
    static std::vector<std::string> Check(const State& stored, const State& before, const std::string& log);
};
