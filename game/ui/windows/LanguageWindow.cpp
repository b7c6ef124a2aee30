/*
 * Lists the language codes the model offers and restarts the interface when another one is picked.
 * OnInit copies the codes, finds the current one and fills the list, whose rows are drawn by
 * RenderItem; a click goes through OnItemClick to the model and then to LobbyUtils::RestartGame.
 * Row n stands for entry n of _lstLangueCode in drawing, selection and clicks, so the copy must
 * keep its order while the window is open.
 */
#include "game/ui/windows/LanguageWindow.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "game/ui/framework/lobby/UILanguageFrame.h"
#include "game/ui/framework/lobby/UILanguageRender.h"
#include "game/ui/localisation/LangueDef.h"
#include "game/ui/localisation/LangueModel.h"
#include "game/ui/windows/LobbyUtils.h"
#include "uikit/Controller.h"
#include "uikit/GList.h"
#include "uikit/GTextField.h"

namespace {

constexpr const char* kWhere = "@LanguageWindow";

} // namespace

LanguageWindow::LanguageWindow(const std::vector<std::any>&) : WindowExtend(typeid(LanguageWindow)) {
    fitType = FitScreen::Center;
    SetModal(true);
}

LanguageWindow::~LanguageWindow() = default;

void LanguageWindow::Dispose() {
    _uiPanel = nullptr;
    _langueModel = nullptr;
    WindowExtend::Dispose();
}

void LanguageWindow::OnInit() {
    WindowExtend::OnInit();
    _uiPanel = dynamic_cast<UILanguageFrame*>(ContentPane());
    // Bound before the panel check, so that a window with the wrong content can still be closed.
    BindKey(static_cast<int>(eng::KeyCode::Escape), [this] { Close(); });
    if (!_uiPanel) {
        eng::Log::Error(std::string(kWhere) + "->OnInit the content is not a \"LanguageFrame\"; Escape closes it");
        return;
    }
    _langueModel = &LangueModel::inst();
    _lstLangueCode = _langueModel->lstLangueCode;
    const auto current = std::find(_lstLangueCode.begin(), _lstLangueCode.end(), _langueModel->langueCode());
    // A current code missing from the list falls back to row 0.
    selectedIndex = current == _lstLangueCode.end() ? 0 : static_cast<int>(current - _lstLangueCode.begin());
    uikit::GList* list = _uiPanel->lstLanguage;
    if (!list) return;
    // The renderer and selectedIndex have to be in place before SetNumItems fills the rows, since
    // RenderItem reads both the codes and the selection.
    list->itemRenderer = [this](int index, uikit::GObject* item) { RenderItem(index, item); };
    list->SetNumItems(static_cast<int>(_lstLangueCode.size()));
    list->SetSelectedIndex(selectedIndex);
    list->ScrollToView(selectedIndex);
    list->onClickItem.Add([this, list](uikit::EventContext& context) {
        OnItemClick(list->GetChildIndex(context.initiator));
    });
}

void LanguageWindow::RenderItem(int index, uikit::GObject* item) {
    auto* render = dynamic_cast<UILanguageRender*>(item);
    if (!render || index < 0 || index >= static_cast<int>(_lstLangueCode.size())) return;
    const std::string& code = _lstLangueCode[static_cast<size_t>(index)];
    // Page 0 marks the current language, page 1 every other row.
    if (render->ctrlState) render->ctrlState->SetSelectedIndex(index == selectedIndex ? 0 : 1);
    if (render->lblLanguage) render->lblLanguage->SetText(LangueDef::GetLangueName(code));
}

void LanguageWindow::OnItemClick(int index) {
    if (!_langueModel || index < 0 || index >= static_cast<int>(_lstLangueCode.size())) return;
    const std::string& code = _lstLangueCode[static_cast<size_t>(index)];
    // Picking the current language again neither stores anything nor restarts.
    if (code == _langueModel->langueCode()) return;
    _langueModel->ChangeLangue(code);
    // Comes last: the restart closes all windows, this one included, and it needs the new language
    // already set in the model.
    LobbyUtils::RestartGame();
}
