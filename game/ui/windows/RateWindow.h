#pragma once
// The rating prompt: five stars (a drag across them lights them up to the finger), then
// five stars open the store page and fewer open the contact window. What was chosen, or
// a close without a star, goes to analytics.
//
// Keys: Escape closes; Space or Enter rates once a star is chosen.
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "game/ui/framework/WindowExtend.h"

class UIRateFrame;
namespace uikit {
class GObject;
}

class RateWindow : public WindowExtend {
public:
    static constexpr int MAX_STAR = 5;
    static constexpr const char* OPEN_FROM_AUTO = "auto";
    static constexpr const char* OPEN_FROM_SETTING = "setting";

    // One bool: opened automatically.
    explicit RateWindow(const std::vector<std::any>& values);
    ~RateWindow() override;
    void Dispose() override;

    UIRateFrame* Panel() const { return _uiPanel; }
    int SelectedIndex() const { return _selectedIndex; }
    const std::string& OpenFrom() const { return _openFrom; }

    void OnRateClick();
    void OnCloseBtnClick(uikit::EventContext& context) override;

protected:
    void OnInit() override;

private:
    void InitView();
    void InitControl();
    void RenderStar(int index, uikit::GObject* item);
    void OnStarClick(uikit::EventContext& context);
    void UpdateStarView(int index);

    UIRateFrame* _uiPanel = nullptr;
    bool _bDelayShow = false;
    int _selectedIndex = -1;
    std::string _openFrom = OPEN_FROM_SETTING;
    int64_t _gameId = -1;
    bool _reported = false;
};
