/*
 * Gathers facts about the game and the computer from the build, ThirdConfig, system files, uname,
 * the environment and the preferences. The model, system and language lookups try one source after
 * another and end in a fixed word, so they do not return an empty text. Links go another way:
 * OpenScorePage checks the configured address and passes it to OpenURL, which needs a current
 * frame loop to reach the platform. The device identifier is the one value here that is written
 * back.
 */
#include "game/services/AppTool.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/ThirdConfig.h"

namespace {

constexpr const char* kWhere = "@AppTool";

// A file that is missing or unreadable gives an empty string, which callers take as the sign to
// use their next source. Trailing spaces and carriage returns are cut, so a line of nothing but
// blanks counts as empty too.
std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    return line;
}

// PRETTY_NAME of an os-release file, without its quotes.
std::string PrettyName(const char* path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // rfind with position 0 tests only the start of the line, so the key is not found in the
        // middle of another value. The 12 below is the length of "PRETTY_NAME=".
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        std::string value = line.substr(12);
        // Quotes go only as a matching pair. The size test keeps a lone quote from being taken for
        // both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

// Capital digits are refused: the identifier is generated in lower case, and this accepts exactly
// that form.
bool IsHex32(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

} // namespace

std::string AppTool::AppVersion() {
#ifdef KORVEL_VERSION
    // The macro must expand to something a std::string can be made from, such as a quoted literal.
    return KORVEL_VERSION;
#else
    return "0.0.0";
#endif
}

std::string AppTool::PackageName() { return ThirdConfig::inst().storeId; }

std::string AppTool::DeviceModel() {
    std::string model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (!model.empty()) return model;
    utsname name{};
    return uname(&name) == 0 ? name.machine : "unknown";
}

// Joins the distribution and the kernel text, leaving out whichever could not be read; "unknown"
// appears only when both are missing. The copy under /etc is asked first, and the one under
// /usr/lib only if that gives no name.
std::string AppTool::OperatingSystem() {
    std::string distribution = PrettyName("/etc/os-release");
    if (distribution.empty()) distribution = PrettyName("/usr/lib/os-release");
    utsname name{};
    const std::string kernel =
        uname(&name) == 0 ? fmt::format("{} {} {}", name.sysname, name.release, name.machine) : "";
    if (distribution.empty()) return kernel.empty() ? "unknown" : kernel;
    return kernel.empty() ? distribution : distribution + ", " + kernel;
}

// A valid stored identifier is returned as it is. Otherwise a new one is made and stored at once,
// so that later calls give the same value. A missing identifier is the normal first call and logs
// nothing; a malformed one is replaced with a warning.
std::string AppTool::DeviceUniqueIdentifier() {
    std::string id = eng::PlayerPrefs::GetString(PREFS_KEY_DEVICE_ID);
    if (IsHex32(id)) return id;
    if (!id.empty())
        eng::Log::Warning(fmt::format("{} the stored \"{}\" is not 32 hex digits; a new one is made", kWhere,
                                      PREFS_KEY_DEVICE_ID));
    std::random_device device;
    id.clear();
    // Four 32-bit numbers of eight digits each make the 32. The zero padding matters: 0x1f becomes
    // "0000001f", while a shorter text would fail IsHex32 on the next call and be replaced.
    for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", static_cast<uint32_t>(device()));
    eng::PlayerPrefs::SetString(PREFS_KEY_DEVICE_ID, id);
    return id;
}

std::string AppTool::SystemLanguage() {
    // The first variable that is set and not empty decides, in the order POSIX gives them
    // precedence. Only a value with nothing before its "." or "@" lets the next one be tried.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        std::string locale = value;
        // Cuts the encoding and modifier: "de_DE.UTF-8" becomes "de_DE", and "C.UTF-8" becomes
        // "C", which then counts as English.
        locale = locale.substr(0, locale.find_first_of(".@"));
        if (locale == "C" || locale == "POSIX") return "en";
        if (!locale.empty()) return locale;
    }
    return "en";
}

int AppTool::ScreenWidth() { return eng::Screen::Width(); }

int AppTool::ScreenHeight() { return eng::Screen::Height(); }

std::string AppTool::SupportMail() {
    const std::string& mail = ThirdConfig::inst().supportMail;
    // Letters, digits and ".-_+" around one "@": nothing that could add a field to the link.
    const auto at = mail.find('@');
    // The "@" needs text on both sides, and a second one must be searched for separately because
    // the character set below allows it.
    const bool plain = at != std::string::npos && at > 0 && at + 1 < mail.size() &&
                       mail.find('@', at + 1) == std::string::npos &&
                       mail.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-_+@") ==
                           std::string::npos;
    if (plain) return mail;
    eng::Log::Error(fmt::format("{} \"supportMail\" of {} or {} is not a plain mail address; no mail is composed",
                                kWhere, ThirdConfig::RESOURCE_PATH, ThirdConfig::FILE_NAME));
    return {};
}

std::string AppTool::UrlEncode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Formatting needs the byte as 0 to 255, as a plain char may be negative. A space becomes
        // "%20", and a two-byte UTF-8 letter becomes two groups, such as "%C3%A9".
        const auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c)) out += ch;
        else out += fmt::format("%{:02X}", c);
    }
    return out;
}

bool AppTool::OpenURL(const std::string& url) {
    eng::FrameLoop* loop = eng::FrameLoop::Current();
    return loop && loop->GetPlatform().OpenURL(url);
}

bool AppTool::OpenScorePage() {
    const std::string& url = ThirdConfig::inst().storePageUrl;
    // The page is handed to whatever opens links: only a web or store page may be.
    if (url.rfind("https://", 0) != 0 && url.rfind("market://", 0) != 0) {
        eng::Log::Error(fmt::format("{}->OpenScorePage \"storePageUrl\" of {} or {} is not an https:// or "
                                    "market:// link; the store page is not opened",
                                    kWhere, ThirdConfig::RESOURCE_PATH, ThirdConfig::FILE_NAME));
        return false;
    }
    if (OpenURL(url)) return true;
    eng::Log::Warning(std::string(kWhere) + "->OpenScorePage nothing opened the store page");
    return false;
}
