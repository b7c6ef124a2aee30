#pragma once
// Over each racer in the 3D view, the marker of the progress bar (its colour and symbol), so
// racers are told apart without colour; over the player's racer, until the race starts, an
// arrow that says which one is theirs. Also fades the opponents that stand between the
// camera and the player's racer (RacerFade). Drawing only; part of the race screen.
#include <array>
#include <memory>

#include "game/race/RacerFade.h"
#include "uikit/GObject.h"

namespace uikit {
class GComponent;
}

class RacerTags {
public:
    // Height of a tag over the racer's origin, in world units.
    static constexpr float TAG_HEIGHT = 2.4f;
    static constexpr float TAG_SCALE = 0.8f;
    static constexpr float ARROW_BOB = 8.0f;

    // The tags go under everything else of `screen`.
    explicit RacerTags(uikit::GComponent& screen);
    ~RacerTags();
    RacerTags(const RacerTags&) = delete;
    RacerTags& operator=(const RacerTags&) = delete;

    void Update(float deltaTime);
    // For the tests: the tag of a racer (0 the player's), and the arrow.
    uikit::GObject* Tag(int racer) const { return _tags[static_cast<size_t>(racer)].Get(); }
    uikit::GObject* Arrow() const { return _arrow.Get(); }
    const RacerFade& Fade() const { return _fade; }

private:
    std::array<uikit::GObjectRef, 4> _tags;
    uikit::GObjectRef _arrow;
    RacerFade _fade;
    float _time = 0.0f;
    int _ticker = 0;
};
