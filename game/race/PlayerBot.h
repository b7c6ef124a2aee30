#pragma once
// Plays the player's racer for the simulator and the end-to-end tests: it watches the
// shape the need function proposes and taps it after a human-like reaction time, now and
// then tapping a wrong shape. It draws from its own generator, so a bot never shifts the
// race's own draws (the opponents play the same race with or without it).
//
// Step it once per physics step, after GameControl's: either call Step yourself, or
// Attach it to the frame loop, which runs it right after each physics step and, while the
// game is frozen (the wing tutorial), on unscaled frame time so that it can end the freeze.
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "engine/scene/Handle.h"
#include "game/progress/GameTypes.h"
#include "game/race/GameControl.h"

namespace eng {
class FrameLoop;
}

class PlayerBot {
public:
    static constexpr float DEFAULT_REACTION = 0.3f;

    struct Change {
        double time = 0.0; // seconds the bot has been stepped
        int roadIndex = -1;
        PlayerType playerType = PlayerType::None;
        bool isMistake = false;
    };

    // A reaction below 0 or a mistake rate outside 0..1 is logged and clamped.
    PlayerBot(GameControl* gameControl, float reaction = DEFAULT_REACTION, float mistake = 0.0f,
              uint32_t seed = 1);
    ~PlayerBot();
    PlayerBot(const PlayerBot&) = delete;
    PlayerBot& operator=(const PlayerBot&) = delete;

    void Step(float dt);

    // Takes over the loop's physics step (the physics world's step, then this bot) and adds
    // a frame hook for frozen frames. Detach (or the destructor) hands the step back.
    void Attach(eng::FrameLoop& loop);
    void Detach();

    // How a chosen shape reaches the racer: a tap on its shape button when the race screen
    // is up; without it the bot changes the racer itself.
    std::function<void(PlayerType)> tap;

    const std::vector<Change>& Changes() const { return _lstChange; }
    float Reaction() const { return _reaction; }
    float Mistake() const { return _mistake; }

private:
    PlayerType PickWrongType(PlayerType need, PlayerType current);
    float NextFloat();

    eng::Handle<GameControl> _gameControl;
    float _reaction = DEFAULT_REACTION;
    float _mistake = 0.0f;
    std::mt19937 _random;
    double _time = 0.0;
    float _waitSeconds = 0.0f;
    std::vector<Change> _lstChange;
    eng::FrameLoop* _loop = nullptr;
    int _frameHookId = 0;
};
