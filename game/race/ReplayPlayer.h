#pragma once
// Plays a replay's race: Begin puts the race override in place (the next set-up builds the
// recorded level with what it drew then), the start waits for ReadyToStart, and once attached each recorded shape change of
// the player goes to ChangePlayerToOther right after the physics step it came after, as
// the tap or the bot made it. Watching changes no progress: the race override keeps the
// record sink and the wing tutorial out of it.
#include <functional>
#include <optional>
#include <string>

#include "game/race/GameControl.h"
#include "game/race/Replay.h"

namespace eng {
class FrameLoop;
}

class ReplayPlayer {
public:
    explicit ReplayPlayer(Replay replay);
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    // The race override for this replay; false (logged) when its level has no row.
    bool Begin();
    // Takes the loop's physics step (the world's, then the due changes) and a frame hook
    // for frozen frames and a change made before the first step. Detach hands it back.
    void Attach(eng::FrameLoop& loop);
    void Detach();
    // Ends the override: the next set-up is the player's own level again.
    void End();

    // Applies every change due by the race's current step.
    void Step();

    // How a recorded shape reaches the racer: the race screen presses its button; without
    // it the player changes the racer itself.
    std::function<void(PlayerType)> tap;

    const Replay& Played() const { return _replay; }
    // Recorded changes the race would not take (it has gone another way: a bug).
    int Refused() const { return _refused; }
    bool Done() const { return _next >= _replay.record.changes.size(); }
    // The race set up has waited as many steps as the recorded one before its start.
    bool ReadyToStart() const;

    // "rank 2, lost, 24.5 s" of a record.
    static std::string ResultText(const RaceRecord& record);
    // Empty when the race just played matches the record (rank, steps, racers' positions);
    // else what differs.
    static std::string Compare(const RaceRecord& recorded, const RaceRecord& played);

private:
    Replay _replay;
    size_t _next = 0;
    int _refused = 0;
    bool _begun = false;
    eng::FrameLoop* _loop = nullptr;
    int _frameHookId = 0;
};
