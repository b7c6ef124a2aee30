/*
 * Fits the panel once, in Start; a later change of screen or camera is not followed.
 */
#include "game/ui/scene/CommonGameBg2DBehaviour.h"

#include <algorithm>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "uikit/GComponent.h"

void CommonGameBg2DBehaviour::Start() {
    const eng::Camera* camera = eng::Camera::Main();
    if (!camera || !panel) return;
    const float s = camera->OrthographicSize();
    const float aspect = static_cast<float>(eng::Screen::Width()) / static_cast<float>(std::max(1, eng::Screen::Height()));
    const uikit::Vec2 scale = panel->Scale();
    if (scale.x == 0 || scale.y == 0) return;
    // Dividing by the scale cancels it: half-height 5, aspect 2 and scale 0.01 give 2000 by 1000.
    panel->SetSize(aspect * 2 * s / scale.x, 2 * s / scale.y);
    panel->SetPosition(-panel->Width() / 2, -panel->Height() / 2);
}
