#pragma once
// Translated texts for package items, applied when a component is built. Keys name the
// child they replace: "<package>/<item>/<child>", and "<package>/<item>/<child>@<page>" the
// text a text gear gives the child on a controller page. Keys that name nothing are logged once
// their package is loaded, so a stale translation file is noticed.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace uikit {

class UIPackage;

class StringsSource {
public:
    // A JSON object of key → text; anything else is logged (naming `source`) and keeps
    // the current strings. Returns whether it was taken.
    static bool LoadJson(std::string_view text, std::string_view source);
    // The translation files' own form: <resources><string name="<key>">text</string>...
    // A file that does not parse is logged (naming `source`) and keeps the current strings.
    static bool LoadXml(std::string_view text, std::string_view source);
    static const std::map<std::string, std::string, std::less<>>& All();
    static void Set(std::map<std::string, std::string, std::less<>> strings);
    static void Clear();
    static std::optional<std::string> Get(std::string_view package, std::string_view item, std::string_view child);
    // Logs the keys of `package` whose item or child does not exist.
    static void Validate(const UIPackage& package);
};

} // namespace uikit
