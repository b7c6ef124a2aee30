#pragma once
// The player's language: chosen from the stored preference "langue_code", else from the
// system language, else English; the code-text translations of that language; and the
// package strings handed to the toolkit. Changing the language stores it; the caller then
// restarts the interface so that everything is built again in the new one.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class LangueModel {
public:
    static constexpr const char* PREFS_KEY_LANGUE = "langue_code";
    // Where the translation files are: PATH_PREFIX + code + "_code" / "_ui".
    static constexpr const char* PATH_PREFIX = "Langue/";

    static LangueModel& inst();
    static void ResetInstance();

    // The offered languages, in the language window's order.
    std::vector<std::string> lstLangueCode;

    const std::string& langueCode() const { return _langueCode; }
    // Sets the current language and the toolkit's text direction and text language.
    void SetLangueCode(const std::string& code);

    // Both translation files of the current language: after start-up and every restart.
    void Init();
    void LoadLangueText();
    void LoadUIText();
    // The translation of a source text, or the source text itself.
    std::string Translation(std::string_view original) const;
    bool HasTranslation(std::string_view original) const { return _dicCodeText.count(original) > 0; }
    // Stores the new language; the texts are read again at the next Init.
    void ChangeLangue(const std::string& code);

    // The offered languages, in the language window's order (what lstLangueCode starts as).
    static const std::vector<std::string>& OfferedLangues();
    // An offered code, or the pseudo-language "qps" that only --lang reaches.
    static bool CanUse(std::string_view code);
    // For one run (--lang): the language without storing it.
    void UseForThisRun(const std::string& code);

    // The code texts of a file as source → translation, file order kept apart for checks;
    // nothing (with `error` set) when it is not XML.
    struct CodeTexts {
        std::vector<std::pair<std::string, std::string>> entries;
        std::string error;
    };
    static CodeTexts ParseCodeTexts(std::string_view xml);

private:
    LangueModel();
    // The file of `code`'s kind ("_code" or "_ui"); the pseudo-language reads English.
    std::string FilePath(std::string_view kind) const;

    static std::unique_ptr<LangueModel> _inst;
    std::string _langueCode;
    std::map<std::string, std::string, std::less<>> _dicCodeText;
};
