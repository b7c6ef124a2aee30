#pragma once
// The data check for the people who edit the game's data: loads every table as the game
// does and checks what the game relies on, collecting every problem with file, key and
// reason. `korvel --check-data` prints them and fails when there is one.
#include <vector>

#include "game/progress/GameDataReader.h"

class DataCheck {
public:
    static std::vector<DataProblem> Run();
};
