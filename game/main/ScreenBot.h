#pragma once
// Plays the game through its screens as a player would, with taps on the screens' own
// buttons: it taps the race screen to start, lets the player bot choose the shapes (its
// choices land on the shape buttons), and on the finish window takes the plain collect,
// declines a finished skin or races the level again. With `videos` it watches every video
// it is offered instead: the multiplier, the skin and the upgrades; it waits a little for a
// multiplier video still on its way from the ad network, at the network's real-time pace,
// and closes a house ad on screen once its close button shows. A race that runs past its
// limit is left with the back button.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/race/PlayerBot.h"

namespace eng {
class FrameLoop;
}
namespace uikit {
class GObject;
}

class ScreenBot {
public:
    struct Options {
        bool drive = true; // the player bot chooses the shapes; false leaves the racer on foot
        float reaction = PlayerBot::DEFAULT_REACTION;
        float mistakes = 0.0f;
        uint32_t seed = 1;
        bool videos = false;
        // Unscaled seconds the bot looks at a screen before it taps.
        double thinkSeconds = 0.0;
        double raceLimitSeconds = 180.0;
    };

    // One race, from the tap that started it to the set-up of the next one.
    struct Race {
        int number = 0;
        int level = 0;
        bool finished = false; // false: left with the back button past the limit
        bool won = false;
        int rank = 0;
        double seconds = 0.0; // game time from the start to the result
        int coinsBefore = 0;
        int coinsAfter = 0;
        // The multiplier video: the rate under the pointer (0: none watched) and the coins
        // it would pay in full.
        int videoRate = 0;
        int videoCoins = 0;
        std::string Line() const;
    };

    ScreenBot(eng::FrameLoop& loop, Options options);
    ~ScreenBot();
    ScreenBot(const ScreenBot&) = delete;
    ScreenBot& operator=(const ScreenBot&) = delete;

    std::function<void(const Race&)> onRace;
    int RacesDone() const { return _done; }

    // A tap at the middle of the object, through the toolkit's input; false when it is not
    // on screen.
    static bool Tap(uikit::GObject* object);

    // Wall seconds the bot waits on the finish window for a multiplier video to load.
    static constexpr double VIDEO_WAIT_SECONDS = 5.0;

private:
    // What the bot is looking at; the look time starts again whenever it changes.
    enum class Sight { Nothing, BetweenRaces, Result, Offer, HouseAd };
    Sight Look() const;
    void OnFrame(float unscaledDeltaTime);
    bool ActOnFinish();
    bool ActOnHouseAd();
    // True while a multiplier video may still arrive; paces the frames to the wall clock.
    bool WaitForVideo(double frameSeconds);
    bool ActBetweenRaces();
    void OnRaceStarted();
    void OnShowFinish(const std::any& payload);
    void OnStartNextGame(const std::any& payload);
    void TapShape(PlayerType shape);
    bool TapNow(uikit::GObject* object);

    eng::FrameLoop& _loop;
    Options _options;
    std::unique_ptr<PlayerBot> _player;
    int _frameHook = 0;
    double _idle = 0.0;
    Sight _sight = Sight::Nothing;
    bool _racing = false;
    double _raceBegin = 0.0;
    int _upgradeVideos = 0;
    // One video per finish window: one that does not pay is not tried again.
    bool _triedVideo = false;
    double _videoWaitBegin = -1.0; // wall seconds; below 0 while not waiting
    Race _race;
    int _done = 0;
};
