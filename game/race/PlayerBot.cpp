/*
 * Drives the player's racer by polling the race for the shape it needs, waiting out a reaction
 * time and then requesting a shape. Attach hooks Step into the frame loop for both running and
 * frozen frames, and Detach undoes this. Each Step either resets the wait, lengthens it or ends it
 * with one choice, and choices the racer takes up are logged.
 */
#include "game/race/PlayerBot.h"

#include <algorithm>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/vehicles/PlayerControl.h"

PlayerBot::PlayerBot(GameControl* gameControl, float reaction, float mistake, uint32_t seed)
    : _gameControl(gameControl), _reaction(reaction), _mistake(mistake), _random(seed) {
    if (!gameControl) eng::Log::Warning("@PlayerBot->PlayerBot no GameControl; the bot will do nothing");
    // Written as a negated comparison so that NaN is caught too, and becomes 0.
    if (!(reaction >= 0.0f)) {
        eng::Log::Warning("@PlayerBot->PlayerBot reaction " + std::to_string(reaction) + " s is not >= 0; using 0");
        _reaction = 0.0f;
    }
    if (!(mistake >= 0.0f && mistake <= 1.0f)) {
        // 1.5 becomes 1; -0.2 and NaN become 0.
        const float clamped = mistake > 1.0f ? 1.0f : 0.0f;
        eng::Log::Warning("@PlayerBot->PlayerBot mistake rate " + std::to_string(mistake) +
                          " is outside 0..1; using " + std::to_string(clamped));
        _mistake = clamped;
    }
}

PlayerBot::~PlayerBot() { Detach(); }

void PlayerBot::Attach(eng::FrameLoop& loop) {
    // Drops any earlier hook first, so attaching twice does not step the bot twice.
    Detach();
    _loop = &loop;
    loop.SetPhysicsStep([this](float step) {
        // Physics goes first, so the bot decides on the state this step produced.
        eng::PhysicsWorld::Main().Step(step);
        Step(step);
    });
    // While the wing tutorial holds the game no physics step runs; the bot then reacts on
    // unscaled time, as a player's finger would.
    _frameHookId = loop.AddFrameHook([this](float, float unscaledDeltaTime) {
        GameControl* gc = _gameControl.Get();
        PlayerControl* player = gc ? gc->GetPlayer(PlayerControlType::Normal) : nullptr;
        if (eng::Clock::Main().timeScale() == 0.0f && player &&
            player->ChangeGuidePlayerType() != PlayerType::None)
            Step(unscaledDeltaTime);
    });
}

void PlayerBot::Detach() {
    // Makes repeated calls harmless, including the destructor's after an explicit Detach. The loop
    // is held as a raw pointer, so it must outlive the attachment.
    if (!_loop) return;
    _loop->RemoveFrameHook(_frameHookId);
    eng::PhysicsWorld::Install(*_loop);
    _loop = nullptr;
    _frameHookId = 0;
}

void PlayerBot::Step(float dt) {
    _time += dt;
    GameControl* gc = _gameControl.Get();
    PlayerControl* player = gc ? gc->GetPlayer(PlayerControlType::Normal) : nullptr;
    // A change still under way also resets the wait, so the next reaction starts only after it
    // ends.
    if (!player || gc->GameState() != GameProcessState::Start || player->ChangePlayerType() != PlayerType::None ||
        player->IsGameEnd()) {
        _waitSeconds = 0.0f;
        return;
    }
    const PlayerType need = gc->GetNeedChangePlayerType(player, false);
    if (need == PlayerType::None || need == player->GetPlayerType()) {
        _waitSeconds = 0.0f;
        return;
    }
    _waitSeconds += dt;
    // The tolerance keeps float sums of 0.02 from costing a whole extra step.
    if (_waitSeconds + 1e-4f < _reaction) return;
    _waitSeconds = 0.0f;
    // Drawn on every tap, so the mistake rate does not change the sequence.
    PlayerType choice = need;
    bool isMistake = false;
    if (NextFloat() < _mistake) {
        // A level with no other shape leaves nothing to get wrong.
        if (PlayerType wrong = PickWrongType(need, player->GetPlayerType()); wrong != PlayerType::None) {
            choice = wrong;
            isMistake = true;
        }
    }
    // Read before the request, so the log keeps the road the choice was made for.
    const int roadIndex = gc->GetNeedChangeRoadId(player);
    if (tap) tap(choice);
    else gc->ChangePlayerToOther(PlayerControlType::Normal, choice);
    // A request the racer did not take up is not logged, and it is tried again after another full
    // reaction time.
    if (player->ChangePlayerType() == choice) _lstChange.push_back(Change{_time, roadIndex, choice, isMistake});
}

PlayerType PlayerBot::PickWrongType(PlayerType need, PlayerType current) {
    std::vector<PlayerType> others = _gameControl.Get() ? _gameControl.Get()->GetAllPlayerTypeList()
                                                         : std::vector<PlayerType>{};
    others.erase(std::remove_if(others.begin(), others.end(),
                                [&](PlayerType t) { return t == need || t == current || t == PlayerType::None; }),
                 others.end());
    // Checked before the modulo below, which would otherwise divide by zero.
    if (others.empty()) return PlayerType::None;
    return others[_random() % others.size()];
}

// Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and below 1: a
// rate of 0 never errs, and a rate of 1 always passes the test.
float PlayerBot::NextFloat() { return static_cast<float>(_random() >> 8) * (1.0f / 16777216.0f); }
