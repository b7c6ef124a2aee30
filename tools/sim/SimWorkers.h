#pragma once
// Races in parallel worker processes. The engine keeps process-wide state (scene, physics,
// models), so every worker is a forked process with a world of its own; the parent hands
// out races one at a time, so a slow level does not hold the others back. A worker that
// dies takes only its current race with it: that race is reported as not built and a
// fresh worker carries on.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/sim/SimRace.h"

class SimWorkers {
public:
    using OnResult = std::function<void(size_t index, const SimRace::Result& result)>;
    // Calls onResult in the parent, in the order races finish. False when no worker could be started.
    static bool Run(const std::vector<SimRace::Setup>& races, int jobs, const OnResult& onResult);

    // Any work in the same workers: work(index) runs in a worker and its answer comes back
    // to onAnswer in the parent; a job that took its worker down answers lost(index, why).
    using Work = std::function<nlohmann::json(size_t index)>;
    using OnAnswer = std::function<void(size_t index, const nlohmann::json& answer)>;
    using Lost = std::function<nlohmann::json(size_t index, const std::string& why)>;
    static bool RunJobs(size_t count, int jobs, const Work& work, const OnAnswer& onAnswer, const Lost& lost);
};
