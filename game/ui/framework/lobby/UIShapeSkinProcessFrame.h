/*
 * Declares the frame's two controllers and a separate pointer for each of its images, all null
 * until OnConstruct assigns them.
 */
#pragma once
// "ShapeSkinProcessFrame" of the Lobby package with its named parts.
#include <memory>

#include "uikit/GComponent.h"

namespace uikit {
class Controller;
class GImage;
}
class GameThemeControllerProxy;

class UIShapeSkinProcessFrame : public uikit::GComponent {
public:
    static constexpr const char* URL = "ui://tfa86gaa9l41a40";
    static std::unique_ptr<UIShapeSkinProcessFrame> CreateInstance();

    UIShapeSkinProcessFrame();
    ~UIShapeSkinProcessFrame() override;

    uikit::Controller* ctrlShape = nullptr;
    uikit::Controller* ctrlGetShow = nullptr;
    // A new picture needs a field here and a matching lookup in OnConstruct; without the lookup
    // the pointer stays null. None of these are deleted by the frame's destructor.
    uikit::GImage* boat = nullptr;
    uikit::GImage* car_skin1 = nullptr;
    uikit::GImage* plane = nullptr;
    uikit::GImage* player_skin1 = nullptr;
    uikit::GImage* bike = nullptr;
    uikit::GImage* wing = nullptr;
    uikit::GImage* zuandiji = nullptr;
    uikit::GImage* snowmobile = nullptr;
    uikit::GImage* sandcar = nullptr;
    uikit::GImage* canoe = nullptr;
    uikit::GImage* motocycle = nullptr;
    uikit::GImage* train = nullptr;
    uikit::GImage* car_skin2 = nullptr;
    uikit::GImage* player_skin2 = nullptr;
    uikit::GImage* weeder = nullptr;

protected:
    void OnConstruct() override;

private:
    std::unique_ptr<GameThemeControllerProxy> _themeProxy;
};
