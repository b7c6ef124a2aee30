/*
 * Turns a choice of stars into one analytics event and a follow-up page. InitView draws the row
 * and InitControl wires the input; a click or a roll-over ends in UpdateStarView, which stores
 * _selectedIndex and redraws the stars. OnRateClick and OnCloseBtnClick are the two ways out, and
 * they share _reported so that one event at most is sent. _selectedIndex counts from 0 with -1 for
 * no choice, while the event carries 1 to 5 stars, or 0 for a close.
 */
#include "game/ui/windows/RateWindow.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "game/services/AppTool.h"
#include "game/services/GameAnalytics.h"
#include "game/ui/framework/WindowManager.h"
#include "game/ui/framework/lobby/UIRateFrame.h"
#include "game/ui/framework/lobby/UIRateStar.h"
#include "game/ui/localisation/GameText.h"
#include "game/ui/windows/GameTool.h"
#include "uikit/Controller.h"
#include "uikit/GImage.h"
#include "uikit/GList.h"
#include "uikit/Transition.h"

namespace {

constexpr const char* kWhere = "@RateWindow";

} // namespace

RateWindow::RateWindow(const std::vector<std::any>& values) : WindowExtend(typeid(RateWindow)) {
    fitType = FitScreen::FullScreen;
    // The pointer form of any_cast gives null for another type instead of throwing, so an empty
    // list and a wrong argument both end as false.
    const bool* delayShow = values.empty() ? nullptr : std::any_cast<bool>(&values[0]);
    if (!delayShow) eng::Log::Warning(std::string(kWhere) + " opened without a bool bDelayShow; taken as false");
    _bDelayShow = delayShow && *delayShow;
    _openFrom = _bDelayShow ? OPEN_FROM_AUTO : OPEN_FROM_SETTING;
    // The shared lobby's selected game; this game has none of its own to name.
    _gameId = -1;
}

RateWindow::~RateWindow() = default;

void RateWindow::Dispose() {
    // Stopped while the panel pointer is still held, before the base class disposes of the window.
    if (_uiPanel && _uiPanel->tGuide) _uiPanel->tGuide->Stop(false);
    _uiPanel = nullptr;
    WindowExtend::Dispose();
}

void RateWindow::OnInit() {
    WindowExtend::OnInit();
    _uiPanel = dynamic_cast<UIRateFrame*>(ContentPane());
    // Escape goes through OnCloseBtnClick rather than straight to Close, so that leaving this way
    // is reported too. It is bound before the panel check to work without the right content.
    BindKey(static_cast<int>(eng::KeyCode::Escape), [this] {
        uikit::EventContext context;
        OnCloseBtnClick(context);
    });
    if (!_uiPanel) {
        eng::Log::Error(std::string(kWhere) + "->OnInit the content is not a \"RateFrame\"; Escape closes it");
        return;
    }
    InitView();
    InitControl();
}

void RateWindow::InitView() {
    // Stays hidden until the first star is chosen; UpdateStarView shows it.
    if (_uiPanel->btnRate) _uiPanel->btnRate->SetVisible(false);
    if (uikit::GList* stars = _uiPanel->lstStar) {
        stars->itemRenderer = [this](int index, uikit::GObject* item) { RenderStar(index, item); };
        stars->SetNumItems(MAX_STAR);
    }
    if (_uiPanel->tGuide) _uiPanel->tGuide->Play({}, -1);
}

void RateWindow::InitControl() {
    if (_uiPanel->btnRate) _uiPanel->btnRate->onClick.Add([this](uikit::EventContext&) { OnRateClick(); });
    if (_uiPanel->lstStar)
        _uiPanel->lstStar->onClickItem.Add([this](uikit::EventContext& context) { OnStarClick(context); });
    // OnRateClick does not check that a star was chosen. The button is hidden until then, but the
    // keys are live from the start and need this test, or they would report 0 stars and open the
    // contact window.
    auto rate = [this] {
        if (_selectedIndex >= 0) OnRateClick();
    };
    BindKey(static_cast<int>(eng::KeyCode::Space), rate);
    BindKey(static_cast<int>(eng::KeyCode::Return), rate);
}

// Runs again for the same item whenever the selection changes, which is why the roll-over handler
// is put in with Set: it replaces the previous one instead of piling up.
void RateWindow::RenderStar(int index, uikit::GObject* item) {
    auto* star = dynamic_cast<UIRateStar*>(item);
    if (!star) return;
    // Lights every star up to the chosen one: index 2 lights items 0, 1 and 2, so three stars, and
    // -1 lights none.
    if (star->ctrlSelected) star->ctrlSelected->SetSelectedIndex(_selectedIndex >= index ? 1 : 0);
    // A finger dragged over the row lights the stars up to where it is.
    star->onRollOver.Set([this, index](uikit::EventContext&) { UpdateStarView(index); });
}

void RateWindow::OnStarClick(uikit::EventContext& context) {
    if (!_uiPanel || !_uiPanel->lstStar) return;
    const int index = _uiPanel->lstStar->GetChildIndex(context.initiator);
    if (index >= 0) UpdateStarView(index);
}

void RateWindow::UpdateStarView(int index) {
    if (!_uiPanel || index < 0 || index >= MAX_STAR) return;
    if (_uiPanel->tGuide) _uiPanel->tGuide->Stop(false);
    if (_uiPanel->imgFinger) _uiPanel->imgFinger->SetVisible(false);
    // True only for the first choice, so the fade-in plays once. It has to be tested before
    // _selectedIndex is overwritten below.
    if (_selectedIndex < 0) {
        if (_uiPanel->tFadeIn) _uiPanel->tFadeIn->Play();
        if (_uiPanel->btnRate) _uiPanel->btnRate->SetVisible(true);
    }
    _selectedIndex = index;
    // The count stays the same; setting it again is what sends the rows through RenderStar with
    // the new selection.
    if (_uiPanel->lstStar) _uiPanel->lstStar->SetNumItems(MAX_STAR);
}

void RateWindow::OnRateClick() {
    if (_reported) return;
    // The index counts from 0, so only 4, the fifth star, passes; index 3, four stars, goes to the
    // contact window.
    if (_selectedIndex > 3) {
        // The tip depends on the page having opened, but the report and the close below happen
        // either way.
        if (AppTool::OpenScorePage()) GameTool::ShowGameTip(GameText::_("Thanks! Opening the store page"));
    } else {
        WindowManager::Open(WindowId::CONTACT_US);
    }
    _reported = true;
    GameAnalytics::inst().CollectRateEvent(_openFrom, _selectedIndex + 1, static_cast<int>(_gameId));
    Close();
}

void RateWindow::OnCloseBtnClick(uikit::EventContext& context) {
    if (_reported) return;
    _reported = true;
    // Reports 0 even when stars were lit, because they were never confirmed with the rate button
    // or a key.
    GameAnalytics::inst().CollectRateEvent(_openFrom, 0, static_cast<int>(_gameId));
    WindowExtend::OnCloseBtnClick(context);
}
