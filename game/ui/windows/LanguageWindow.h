#pragma once
// The list of the offered languages, each in its own name, the current one marked. Choosing
// another stores it and restarts the interface in it.
//
// Keys: Escape closes.
#include <any>
#include <string>
#include <vector>

#include "game/ui/framework/WindowExtend.h"

class LangueModel;
class UILanguageFrame;
namespace uikit {
class GObject;
}

class LanguageWindow : public WindowExtend {
public:
    explicit LanguageWindow(const std::vector<std::any>& values);
    ~LanguageWindow() override;
    void Dispose() override;

    UILanguageFrame* Panel() const { return _uiPanel; }
    int selectedIndex = 0;

    void OnItemClick(int index);

protected:
    void OnInit() override;

private:
    void RenderItem(int index, uikit::GObject* item);

    std::vector<std::string> _lstLangueCode;
    LangueModel* _langueModel = nullptr;
    UILanguageFrame* _uiPanel = nullptr;
};
