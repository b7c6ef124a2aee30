#pragma once
// The ad network and the screen of the ad tests, both scripted: a request waits until the
// test fills it, fails it or leaves it unanswered for ever; a full-screen ad stays up until
// the test finishes its countdown, clicks or closes it.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/admediation/AdNetwork.h"
#include "game/admediation/AdPresenter.h"

namespace test {

class ScriptedAdNetwork final : public AdNetwork, public AdPresenter {
public:
    void Init(const std::string& id) override { appId = id; }
    uint64_t Request(const std::string& unitKey, AD_TYPE type, AnswerFn answer) override;
    std::optional<AdCreative> Take(uint64_t ticket) override;
    void Release(uint64_t ticket) override;

    bool ShowFullScreen(AD_TYPE type, const AdCreative& ad, Callbacks callbacks) override;
    bool ShowBanner(const AdCreative& ad, std::function<void()> clicked) override;
    void HideBanner() override { bannerUp = false; }

    // Answers the oldest open request of that unit; false when it has none.
    bool Fill(const std::string& unitKey);
    bool Fail(const std::string& unitKey, const std::string& message = "No fill");
    int OpenRequests(const std::string& unitKey) const;
    int OpenRequests() const { return static_cast<int>(_open.size()); }

    bool IsShowing() const { return _show.has_value(); }
    void FinishCountdown();
    void Click();
    void Close();

    std::string appId;
    std::vector<std::string> requested; // unit keys, in the order asked
    std::vector<uint64_t> released;
    bool refuseShows = false;
    bool bannerUp = false;
    AdCreative creative{.title = "scripted", .countdownSec = 5, .paidType = 1, .paidValue = 0.004};

private:
    struct Open {
        uint64_t ticket;
        std::string unitKey;
        AnswerFn answer;
    };
    bool Answer(const std::string& unitKey, const AdNetwork::Answer& answer);

    std::vector<Open> _open;
    std::set<uint64_t> _filled;
    uint64_t _nextTicket = 1;
    std::optional<Callbacks> _show;
};

} // namespace test
