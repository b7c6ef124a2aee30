#pragma once
// The data check for the people who edit the game's data: loads every table, template,
// the race scene, materials, surface materials, animations and UI packages as the game does
// and checks what the game relies on, collecting every problem with file, key and reason.
// Whatever keeps a headless race from being played is among them, and bad data never stops
// the check itself. `korvel --check-data` prints them and fails when there is one.
#include <vector>

#include "game/progress/GameDataReader.h"

class DataCheck {
public:
    static std::vector<DataProblem> Run();
};
