#pragma once
// The player's language: the offered list, the current code (stored), and the texts of it.
#include <memory>
#include <string>
#include <vector>

class LangueModel {
public:
    static constexpr const char* PREFS_KEY_LANGUE_CODE = "langue_code";

    static LangueModel& inst();
    static void ResetInstance();

    std::vector<std::string> lstLangueCode;
    std::string langueCode;

    // Reads the texts of the current language.
    void Init();
    // Stores the new code; the texts change with the next Init (the interface restart).
    void ChangeLangue(const std::string& code);

private:
    LangueModel();
    static std::unique_ptr<LangueModel> _inst;
};

class LangueDef {
public:
    // The language's own name for itself; empty (logged) for a code that is not offered.
    static std::string GetLangueName(const std::string& code);
};
