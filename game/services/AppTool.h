#pragma once
// What the game knows about itself and the computer it runs on (for the support mail), and
// the links it hands to the desktop: the store page and mail.
#include <string>
#include <string_view>

class AppTool {
public:
    static constexpr const char* PRODUCT_NAME = "Korvel";
    static constexpr const char* DEVICE_TYPE = "Desktop";
    // A random identifier made on the first ask and kept with the progress; never a
    // hardware serial.
    static constexpr const char* PREFS_KEY_DEVICE_ID = "device_uid";

    static std::string ProductName() { return PRODUCT_NAME; }
    static std::string AppVersion();
    // The store's identifier of the game ("com.korvel.game").
    static std::string PackageName();
    static std::string DeviceType() { return DEVICE_TYPE; }
    // The computer's model as its firmware names it, else the processor architecture.
    static std::string DeviceModel();
    // The distribution's name and the kernel ("Debian GNU/Linux 12 (bookworm), Linux 6.1.0 x86_64").
    static std::string OperatingSystem();
    static std::string DeviceUniqueIdentifier();
    // From the locale ("en_US"); "en" under the C locale.
    static std::string SystemLanguage();
    static int ScreenWidth();
    static int ScreenHeight();

    // The configured support address, or empty (logged) when it is not a plain address.
    static std::string SupportMail();
    // Percent-encodes every byte outside the unreserved set (letters, digits, "-._~"), so
    // nothing in the text can end a field of a link or start another.
    static std::string UrlEncode(std::string_view text);

    // Hands the link to the desktop; false when nothing could open it.
    static bool OpenURL(const std::string& url);
    // The game's page in the store; false (logged) when there is no usable page or no handler.
    static bool OpenScorePage();
};
