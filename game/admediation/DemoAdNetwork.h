#pragma once
// The ad network in the process: it answers each request on a thread of its own after
// the configured latency in real time, fills it at the configured rate (or fails it, as
// the settings say), and hands over a house ad of the game for showing. Nothing leaves
// the machine.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "game/admediation/AdNetwork.h"
#include "game/admediation/DemoAdSettings.h"

class DemoAdNetwork final : public AdNetwork {
public:
    explicit DemoAdNetwork(DemoAdSettings settings);
    // Stops the answering thread; answers still due are dropped.
    ~DemoAdNetwork() override;
    DemoAdNetwork(const DemoAdNetwork&) = delete;
    DemoAdNetwork& operator=(const DemoAdNetwork&) = delete;

    void Init(const std::string& appId) override;
    uint64_t Request(const std::string& unitKey, AD_TYPE type, AnswerFn answer) override;
    std::optional<AdCreative> Take(uint64_t ticket) override;
    void Release(uint64_t ticket) override;

    const DemoAdSettings& Settings() const { return _settings; }

private:
    struct Due {
        std::chrono::steady_clock::time_point at;
        uint64_t ticket;
        AD_TYPE type;
        AnswerFn answer;
    };

    void Run();
    // The house ad for a filled request; the worker's own.
    AdCreative MakeCreative(AD_TYPE type, uint64_t ticket) const;

    const DemoAdSettings _settings;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::vector<Due> _due; // a heap, soonest first
    std::map<uint64_t, AdCreative> _filled;
    uint64_t _nextTicket = 1;
    bool _stop = false;
    std::mt19937 _random;  // the worker's alone
    std::thread _worker;   // last, so it starts after everything it reads
};
