#pragma once
// The race's keyboard and tap controls on desktop: a tap (a click) or Space starts the
// race, and once it is over starts the level again; the number keys 1 to 9 choose the
// level's shapes in button order. The race screen keeps these keys as its shortcuts.
#include <functional>

class RaceShortcuts {
public:
    // They act on whichever race controller the scene holds (GameControl::inst()).

    // Once per frame, after the frame's input has arrived.
    void Update();
    // A touch or click anywhere on the race.
    void Tap() { _tapped = true; }
    // The race's result is on show: a tap now starts the level again.
    void FinishShown() { _finishShown = true; }
    // Starts the race if it waits; true when it did.
    bool StartRace();
    // Tears the finished race down and sets the level up again.
    void RestartRace();

    // Told whenever the race was started, restarted or a shape was chosen.
    std::function<void()> onChanged;

private:
    bool _tapped = false;
    bool _finishShown = false;
};
