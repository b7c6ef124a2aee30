/*
 * Declares the language selection component, whose child pointers are null until OnConstruct runs.
 */
#pragma once
// "LanguageFrame" of the Lobby package with its named parts.
#include <memory>

#include "uikit/GComponent.h"

namespace uikit {
class GGraph;
class GList;
}
class GameThemeControllerProxy;
class UIWindowBase;

class UILanguageFrame : public uikit::GComponent {
public:
    static constexpr const char* URL = "ui://tfa86gaakfjb1k";
    static std::unique_ptr<UILanguageFrame> CreateInstance();

    UILanguageFrame();
    ~UILanguageFrame() override;

    // A GGraph shape despite the img prefix, so image-specific calls do not apply.
    uikit::GGraph* imgBg = nullptr;
    UIWindowBase* frame = nullptr;
    uikit::GList* lstLanguage = nullptr;

protected:
    void OnConstruct() override;

private:
    std::unique_ptr<GameThemeControllerProxy> _themeProxy;
};
