#pragma once
// Compares the UI packages with what the component classes expect: every item, its kind,
// controllers (and the pages the screens select), children (and their kinds),
// transitions with the labels the screens hook, and that every package text has a key
// in the English strings source.
#include <string>
#include <vector>

#include "game/progress/GameDataReader.h"

class UIPackageCheck {
public:
    // One problem per gap, naming the package, item and name; empty when all is there.
    static std::vector<DataProblem> Run(const std::string& stringsPath = "Langue/en_US_ui");
};
