#pragma once
// The translators' check (korvel --check-data): for each language with files under
// "Langue/", every package text and GameText source has a translation, no translation is
// left over, the "{0}" placeholders match the source, and every text fits its field at the
// design size when shaped with the real fonts (a shrinking field down to its floor).
#include <string>
#include <vector>

#include "game/progress/GameDataReader.h"

class LangueCheck {
public:
    // A text the packages show that is translated: its strings-source key and its English.
    struct PackageText {
        std::string key; // "Lobby/GameMain/lblStartGame", "Lobby/FinishFrame/lblTitle@lose"
        std::string text;
    };
    // Of the loaded packages, in package and item order; a text gear's page text once the
    // English strings source names it.
    static std::vector<PackageText> PackageTexts();
    // The languages that have a translation file, in the language window's order.
    static std::vector<std::string> LanguagesWithFiles();

    static std::vector<DataProblem> Run();
    static std::vector<DataProblem> Check(const std::string& code);
};
