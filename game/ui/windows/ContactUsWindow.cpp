/*
 * Writes a support mail as a mailto link and hands it to the system. The button, Space and Return
 * all lead to OnContactUsClick, which takes a snapshot with ThisComputer and passes it through
 * MailSubject, MailBody and MailLink. Those builders are static and use only their arguments, so
 * they work without a window.
 */
#include "game/ui/windows/ContactUsWindow.h"

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "game/services/AppTool.h"
#include "game/ui/framework/lobby/UIContactUsFrame.h"
#include "game/ui/localisation/GameText.h"
#include "game/ui/windows/GameTool.h"
#include "uikit/GComponent.h"

namespace {

constexpr const char* kWhere = "@ContactUsWindow";

} // namespace

ContactUsWindow::ContactUsWindow(const std::vector<std::any>&) : WindowExtend(typeid(ContactUsWindow)) {
    fitType = FitScreen::Center;
    SetModal(true);
}

ContactUsWindow::~ContactUsWindow() = default;

void ContactUsWindow::Dispose() {
    // Cleared first, so Panel() gives null once disposal has begun.
    _uiPanel = nullptr;
    WindowExtend::Dispose();
}

void ContactUsWindow::OnInit() {
    WindowExtend::OnInit();
    _uiPanel = dynamic_cast<UIContactUsFrame*>(ContentPane());
    // Bound before the content is checked, so a window with the wrong content can still be closed.
    BindKey(static_cast<int>(eng::KeyCode::Escape), [this] { Close(); });
    if (!_uiPanel) {
        eng::Log::Error(std::string(kWhere) + "->OnInit the content is not a \"ContactUsFrame\"; Escape closes it");
        return;
    }
    if (_uiPanel->btnContactUs)
        _uiPanel->btnContactUs->onClick.Add([this](uikit::EventContext&) { OnContactUsClick(); });
    BindKey(static_cast<int>(eng::KeyCode::Space), [this] { OnContactUsClick(); });
    BindKey(static_cast<int>(eng::KeyCode::Return), [this] { OnContactUsClick(); });
}

void ContactUsWindow::OnContactUsClick() {
    const std::string address = AppTool::SupportMail();
    // With no support address the click only closes the window, without a tip.
    if (!address.empty()) {
        const MailInfo info = ThisComputer();
        const std::string link =
            MailLink(address, MailSubject(info), MailBody(info, GameText::_("---Please don't delete the important info below!---")));
        if (!AppTool::OpenURL(link)) {
            eng::Log::Warning(std::string(kWhere) + "->OnContactUsClick no mail program opened the support mail");
            // A translation that lost its "{0}" still names the address.
            std::string tip = GameText::_("No mail program to open: write to {0}");
            // The 3 below is the length of "{0}"; only the first one is replaced.
            const auto at = tip.find("{0}");
            if (at == std::string::npos) tip += " " + address;
            else tip.replace(at, 3, address);
            GameTool::ShowGameTip(tip);
        }
    }
    // Reached on each path, whether or not a mail program opened.
    Close();
}

ContactUsWindow::MailInfo ContactUsWindow::ThisComputer() {
    MailInfo info;
    info.productName = AppTool::ProductName();
    info.version = AppTool::AppVersion();
    info.deviceType = AppTool::DeviceType();
    info.deviceModel = AppTool::DeviceModel();
    info.os = AppTool::OperatingSystem();
    info.deviceId = AppTool::DeviceUniqueIdentifier();
    info.screenWidth = AppTool::ScreenWidth();
    info.screenHeight = AppTool::ScreenHeight();
    info.language = AppTool::SystemLanguage();
    return info;
}

std::string ContactUsWindow::MailSubject(const MailInfo& info) {
    // Product "Game", version "1.2" and model "PC" give "Game V1.2 PC".
    return info.productName + " V" + info.version + " " + info.deviceModel;
}

std::string ContactUsWindow::MailBody(const MailInfo& info, const std::string& notice) {
    // Only the notice is translated. The keys are fixed text, so the lines look the same whatever
    // the player's language.
    return notice + "\nApp version=" + info.version + "\nDevice type=" + info.deviceType +
           "\nDevice model=" + info.deviceModel + "\nDevice os=" + info.os + "\nDevice id=" + info.deviceId +
           "\nScreen=" + std::to_string(info.screenWidth) + "*" + std::to_string(info.screenHeight) +
           "\nLauguage=" + info.language + "\n";
}

std::string ContactUsWindow::MailLink(const std::string& address, const std::string& subject,
                                      const std::string& body) {
    // Encoding keeps a "&" or a line break in the text from ending the field early. The address
    // goes in as it is.
    return "mailto:" + address + "?subject=" + AppTool::UrlEncode(subject) + "&body=" + AppTool::UrlEncode(body);
}
