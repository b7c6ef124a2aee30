#pragma once
// The support mail: one button composes a mail to the support address with what the team
// needs to know about this copy of the game and this computer, hands it to the desktop's
// mail program and closes. Without a mail program a toast names the address instead.
//
// Keys: Escape closes; Space or Enter writes the mail.
#include <any>
#include <string>
#include <vector>

#include "game/ui/framework/WindowExtend.h"

class UIContactUsFrame;

class ContactUsWindow : public WindowExtend {
public:
    // What the mail says about the game and the computer.
    struct MailInfo {
        std::string productName, version, deviceType, deviceModel, os, deviceId, language;
        int screenWidth = 0, screenHeight = 0;
    };

    explicit ContactUsWindow(const std::vector<std::any>& values);
    ~ContactUsWindow() override;
    void Dispose() override;

    UIContactUsFrame* Panel() const { return _uiPanel; }
    void OnContactUsClick();

    static MailInfo ThisComputer();
    static std::string MailSubject(const MailInfo& info);
    // `notice`: the translated line that asks the player to keep what follows.
    static std::string MailBody(const MailInfo& info, const std::string& notice);
    // One mailto: link; subject and body percent-encoded.
    static std::string MailLink(const std::string& address, const std::string& subject, const std::string& body);

protected:
    void OnInit() override;

private:
    UIContactUsFrame* _uiPanel = nullptr;
};
