#pragma once
// What the race controller tells the rest of the game on the bus (Message), in a key space
// of its own.
enum class RaceEvent {
    // A second after the end, when the result is ready to show. bool: the player won.
    SHOW_FINISH = 0,
};
