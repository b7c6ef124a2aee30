#pragma once
// What the GOOGLE adapter needs of its ad network: requests answered later, on any thread,
// and the filled ad handed over for showing. DemoAdNetwork serves house ads in the
// process; the tests script one of their own.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/admediation/AdCreative.h"
#include "game/admediation/AdTypes.h"

class AdNetwork {
public:
    struct Answer {
        bool filled = false;
        std::string message; // the network's error text when not filled; may be empty
    };
    using AnswerFn = std::function<void(const Answer&)>;

    virtual ~AdNetwork() = default;

    virtual void Init(const std::string& appId) = 0;
    // Asks for one ad of `type` for the network's unit id. `answer` is called once, later
    // and on any thread, so it must only hand the answer on (AdUnitEvents). Returns the
    // request's ticket, never 0.
    virtual uint64_t Request(const std::string& unitKey, AD_TYPE type, AnswerFn answer) = 0;
    // The filled ad of a ticket, once; nothing when it was not filled or was taken.
    virtual std::optional<AdCreative> Take(uint64_t ticket) = 0;
    // Forgets the ticket: its ad, or its answer when that has not gone out yet.
    virtual void Release(uint64_t ticket) = 0;
};
