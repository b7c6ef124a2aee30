/*
 * Keeps requests in a heap ordered by due time, while one worker thread sleeps until the front one
 * is due, decides whether it fills and calls its answer back. A filled ad waits in _filled under
 * its ticket until Take hands it over or Release drops it. _mutex guards the queue, the filled
 * ads, the ticket counter and the stop flag.
 */
#include "game/admediation/DemoAdNetwork.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"

namespace {

struct HouseAd {
    const char* title;
    const char* text;
    unsigned colour;
};

// The game's own ads: what a player of the demo network sees.
constexpr std::array<HouseAd, 4> kHouseAds = {{
    {"KORVEL", "Boat, drill or glider: pick the shape before the ground changes", 0x2E7D32FFu},
    {"KORVEL SKINS", "Finish first and fill the bar for a new skin", 0x1565C0FFu},
    {"KORVEL UPGRADES", "Spend your coins on speed for the shapes you race most", 0xAD1457FFu},
    {"KORVEL LEVELS", "Forty-seven tracks of water, stairs, cliffs and rope bridges", 0xC62828FFu},
}};

// True when a is due later than b. The standard heap functions keep the greatest element in front,
// so this reversed comparison puts the soonest request there; push, pop and rebuild must all use
// it.
bool Earlier(const auto& a, const auto& b) { return a.at > b.at; }

} // namespace

DemoAdNetwork::DemoAdNetwork(DemoAdSettings settings)
    : _settings(std::move(settings)), _random(std::random_device{}()), _worker([this] { Run(); }) {}

DemoAdNetwork::~DemoAdNetwork() {
    {
        // The flag is set under the lock so the worker cannot miss it between testing _stop and
        // going to sleep.
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    // Waits for an answer being delivered to return, and keeps the members alive until the worker
    // has stopped using them.
    _worker.join();
}

void DemoAdNetwork::Init(const std::string& appId) {
    eng::Log::Info("@DemoAdNetwork app \"" + appId + "\": answers after " + std::to_string(_settings.latencySec) +
                   " s, fills " + std::to_string(static_cast<int>(_settings.fillRate * 100 + 0.5f)) + "%" +
                   (_settings.failAll ? ", fails every request" : ""));
}

uint64_t DemoAdNetwork::Request(const std::string& unitKey, AD_TYPE type, AnswerFn answer) {
    (void)unitKey;
    // The steady clock keeps the latency right when the system time is changed.
    const auto at = std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<double>(_settings.latencySec));
    uint64_t ticket;
    {
        std::lock_guard lock(_mutex);
        // Tickets start at 1, which leaves 0 free for GoogleAdUnit to mean that it holds no
        // request.
        ticket = _nextTicket++;
        _due.push_back({at, ticket, type, std::move(answer)});
        std::push_heap(_due.begin(), _due.end(), Earlier<Due, Due>);
    }
    // The new request may be due before the one the worker sleeps on, so it has to look at the
    // front again.
    _wake.notify_all();
    return ticket;
}

// Hands each filled ad over once: a second call with the same ticket, or one for a request not
// filled, returns nothing.
std::optional<AdCreative> DemoAdNetwork::Take(uint64_t ticket) {
    std::lock_guard lock(_mutex);
    auto it = _filled.find(ticket);
    if (it == _filled.end()) return std::nullopt;
    AdCreative ad = std::move(it->second);
    _filled.erase(it);
    return ad;
}

void DemoAdNetwork::Release(uint64_t ticket) {
    std::lock_guard lock(_mutex);
    _filled.erase(ticket);
    // A request still on its way is called off: its answer would reach a unit that has
    // moved on.
    std::erase_if(_due, [ticket](const Due& d) { return d.ticket == ticket; });
    // Erasing from the middle can break the heap order, so it is rebuilt before the worker reads
    // the front again.
    std::make_heap(_due.begin(), _due.end(), Earlier<Due, Due>);
}

AdCreative DemoAdNetwork::MakeCreative(AD_TYPE type, uint64_t ticket) const {
    // Consecutive tickets rotate through the four house ads: ticket 1 shows the second entry,
    // ticket 4 the first.
    const HouseAd& house = kHouseAds[ticket % kHouseAds.size()];
    AdCreative ad{.title = house.title, .text = house.text, .colour = house.colour, .paidType = 1};
    if (type == AD_TYPE::VIDEO) {
        ad.countdownSec = _settings.videoCountdownSec;
        ad.paidValue = _settings.videoPaidUsd;
    } else if (type == AD_TYPE::BANNER) {
        ad.paidValue = _settings.bannerPaidUsd;
    } else {
        ad.countdownSec = _settings.interstitialCountdownSec;
        ad.paidValue = _settings.interstitialPaidUsd;
    }
    return ad;
}

void DemoAdNetwork::Run() {
    std::unique_lock lock(_mutex);
    while (!_stop) {
        if (_due.empty()) {
            // Neither wait has a predicate: after a new request, a stop or a spurious wake, the
            // loop starts over and tests everything again.
            _wake.wait(lock);
            continue;
        }
        // A copy: the queue may grow, and move, while this waits.
        const auto at = _due.front().at;
        if (std::chrono::steady_clock::now() < at) {
            _wake.wait_until(lock, at);
            continue;
        }
        std::pop_heap(_due.begin(), _due.end(), Earlier<Due, Due>);
        Due due = std::move(_due.back());
        _due.pop_back();
        Answer answer;
        if (_settings.failAll) {
            answer.message = _settings.errorMessage;
        } else if (std::uniform_real_distribution<float>(0, 1)(_random) < _settings.fillRate) {
            // A draw is never below 0, so a fill rate of 0 fills nothing. The ad is stored before
            // the answer goes out, so Take can find it as soon as the unit hears of it.
            answer.filled = true;
            _filled[due.ticket] = MakeCreative(due.type, due.ticket);
        } else {
            answer.message = _settings.noFillMessage;
        }
        // The answer goes out without the lock: it posts to the main thread, which may be
        // asking for a request at this moment.
        lock.unlock();
        due.answer(answer);
        lock.lock();
    }
}
