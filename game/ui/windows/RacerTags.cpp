/*
 * Keeps four tags and an arrow over the racers by projecting their world positions onto the screen
 * component. The constructor adds the images hidden and registers a ticker, which calls Update
 * with each tick to advance the fade and then place, hide or dim the tags. One index runs through
 * kRacers, kSprites and _tags, with 0 for the player's racer. The screen owns the images; this
 * class holds references that are checked before use, as an image may go before it does.
 */
#include "game/ui/windows/RacerTags.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/race/GameControl.h"
#include "game/ui/framework/UIPackageName.h"
#include "game/vehicles/PlayerControl.h"
#include "uikit/GComponent.h"
#include "uikit/GImage.h"
#include "uikit/Ticker.h"
#include "uikit/UIPackage.h"

namespace {

constexpr PlayerControlType kRacers[] = {PlayerControlType::Normal, PlayerControlType::Ai_1, PlayerControlType::Ai_2,
                                         PlayerControlType::Ai_3};
// Both tables need an entry for each slot of _tags, because the loops index them up to its size,
// 4.
constexpr const char* kSprites[] = {"marker_self", "marker_other1", "marker_other2", "marker_other3"};

// Without a package the image is still made, only with no picture, so the callers get an object
// either way.
std::unique_ptr<uikit::GImage> Sprite(const uikit::UIPackage* package, const char* name) {
    auto image = std::make_unique<uikit::GImage>();
    image->SetName(name);
    if (package) {
        image->SetSprite(*package, name);
        if (const uikit::SpriteInfo* sprite = package->GetSprite(name)) image->SetSize(sprite->rect.width, sprite->rect.height);
    }
    // The pivot is the middle of the bottom edge, so the position set in Update is where the foot
    // of the marker stands.
    image->SetPivot(0.5f, 1.0f, true);
    image->SetTouchable(false);
    image->SetVisible(false);
    return image;
}

} // namespace

RacerTags::RacerTags(uikit::GComponent& screen) {
    const uikit::UIPackage* package = uikit::UIPackage::GetByName(UIPackageName::LOBBY);
    if (!package) eng::Log::Warning("@RacerTags no UI package \"" + std::string(UIPackageName::LOBBY) + "\"; no tags");
    for (size_t i = 0; i < _tags.size(); ++i) {
        auto tag = Sprite(package, kSprites[i]);
        tag->SetScale(TAG_SCALE, TAG_SCALE);
        // Each image goes in at index 0 and pushes the earlier ones up, so the player's tag ends
        // above the other tags and the arrow, added last, lies lowest.
        _tags[i] = screen.AddChildAt(std::move(tag), 0)->Ref();
    }
    _arrow = screen.AddChildAt(Sprite(package, "marker_you"), 0)->Ref();
    _ticker = uikit::Ticker::Add([this](float dt) { Update(dt); });
}

RacerTags::~RacerTags() {
    // The ticker's callback holds this, so it goes first; then the images still in the screen are
    // taken out.
    uikit::Ticker::Remove(_ticker);
    for (auto* object : {_tags[0].Get(), _tags[1].Get(), _tags[2].Get(), _tags[3].Get(), _arrow.Get()})
        if (object && object->Parent()) object->Parent()->RemoveChild(object);
}

void RacerTags::Update(float deltaTime) {
    _time += deltaTime;
    const GameControl* control = GameControl::inst();
    const eng::Camera* camera = eng::Camera::Main();
    uikit::GObject* arrow = _arrow.Get();
    // Hidden at the start of each update and shown again only in the player's branch below, so it
    // cannot linger when that tag is off screen or the race has started.
    if (arrow) arrow->SetVisible(false);
    if (!control || !camera) {
        for (auto& ref : _tags)
            if (auto* tag = ref.Get()) tag->SetVisible(false);
        return;
    }
    // Must run before the loop, which reads the opponents' alpha from it.
    _fade.Update(*control, *camera, deltaTime);
    for (size_t i = 0; i < _tags.size(); ++i) {
        uikit::GObject* tag = _tags[i].Get();
        if (!tag || !tag->Parent()) continue;
        const PlayerControl* racer = control->GetPlayer(kRacers[i]);
        const uikit::GComponent& screen = *tag->Parent();
        const float aspect = screen.Height() > 0 ? screen.Width() / screen.Height() : 1.0f;
        // A missing racer gets the origin just to have something to project; shown is false for it
        // whatever comes out.
        const glm::vec3 at = racer ? racer->GetTransform().Position() + glm::vec3(0.0f, TAG_HEIGHT, 0.0f) : glm::vec3(0.0f);
        const glm::vec3 view = camera->WorldToViewportPoint(at, aspect);
        // The depth test drops points behind the camera or nearer than its near plane. The margin
        // of 0.1 keeps a tag whose foot is just past the edge: x = 1.05 still shows, 1.15 does
        // not.
        const bool shown = racer && view.z > camera->NearClip() && view.x > -0.1f && view.x < 1.1f && view.y > -0.1f &&
                           view.y < 1.1f;
        tag->SetVisible(shown);
        if (!shown) continue;
        // Viewport y grows upwards and screen y downwards, hence the flip: view.y of 0.75 on a
        // screen 800 high gives 200.
        const float x = view.x * screen.Width(), y = (1.0f - view.y) * screen.Height();
        tag->SetPosition(x, y);
        // An opponent seen through is tagged all the same, but fainter.
        tag->SetAlpha(i == 0 ? 1.0f : 0.5f + 0.5f * _fade.Alpha(kRacers[i]));
        if (i == 0 && arrow && control->GameState() == GameProcessState::WaitStart) {
            arrow->SetVisible(true);
            // Starts from the top edge of the scaled tag. The sine term runs from 0 to 1, so the
            // gap swings between 4 and 4 + 8 = 12.
            arrow->SetPosition(x, y - tag->Height() * TAG_SCALE - 4.0f - ARROW_BOB * (0.5f + 0.5f * std::sin(_time * 6.0f)));
        }
    }
}
