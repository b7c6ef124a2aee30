/*
 * Hands made-up SDL events straight to SdlGamepads::Handle and reads the result from an Input, so
 * no real controller is needed. The return value tells whether the event was of a controller kind,
 * even when it changed nothing; a false leaves it to the caller. Button edges follow the frame
 * rule of Input, so BeginFrame has to be called between a press and the check that its edge is
 * gone.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/platform/Input.h"
#include "engine/platform/SdlGamepads.h"
#include "support/LogCapture.h"

namespace {

// Builds a button event as SDL would deliver it, with state matching the type. The pad id 3 was
// never opened or announced here, and its buttons count all the same.
SDL_Event Button(Uint32 type, Uint8 button, SDL_JoystickID pad = 3) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = pad;
    e.cbutton.button = button;
    e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

TEST(SdlGamepadsTest, ControllerButtonsBecomePadButtonsForOneFrame) {
    eng::SdlGamepads pads;
    eng::Input input;
    struct Case {
        Uint8 sdl;
        eng::PadButton ours;
    };
    for (auto c : {Case{SDL_CONTROLLER_BUTTON_A, eng::PadButton::A}, Case{SDL_CONTROLLER_BUTTON_B, eng::PadButton::B},
                   Case{SDL_CONTROLLER_BUTTON_START, eng::PadButton::Start},
                   Case{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, eng::PadButton::RightShoulder},
                   Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, eng::PadButton::DpadLeft}}) {
        // Names the failing SDL button; the cast makes the Uint8 print as a number and not as a
        // character.
        SCOPED_TRACE(static_cast<int>(c.sdl));
        input.BeginFrame();
        EXPECT_TRUE(pads.Handle(Button(SDL_CONTROLLERBUTTONDOWN, c.sdl), input));
        EXPECT_TRUE(input.GetPadButtonDown(c.ours));
        // The device used last is remembered along with the button, until another device sends
        // something.
        EXPECT_EQ(input.LastDevice(), eng::InputDevice::Pad);
        input.BeginFrame();
        EXPECT_FALSE(input.GetPadButtonDown(c.ours)) << "down for one frame";
        EXPECT_TRUE(input.GetPadButton(c.ours));
        EXPECT_TRUE(pads.Handle(Button(SDL_CONTROLLERBUTTONUP, c.sdl), input));
        EXPECT_FALSE(input.GetPadButton(c.ours));
    }
    input.KeyPressed(eng::KeyCode::Space);
    EXPECT_EQ(input.LastDevice(), eng::InputDevice::Keyboard) << "the hints follow the keyboard again";
}

TEST(SdlGamepadsTest, WhatNoMappingNamesAndPadsThatCannotBeOpenedAreLeftAlone) {
    eng::SdlGamepads pads;
    eng::Input input;
    // A paddle or a button past SDL's list: no button of ours, no crash.
    EXPECT_TRUE(pads.Handle(Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_PADDLE1), input));
    // Still true: the event is a controller's, though no PadButton matches it.
    EXPECT_TRUE(pads.Handle(Button(SDL_CONTROLLERBUTTONDOWN, 200), input));
    EXPECT_FALSE(input.AnyPadButtonDown());

    test::LogCapture log;
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    added.cdevice.which = 42; // no such device
    EXPECT_TRUE(pads.Handle(added, input));
    // A pad counts once it has been opened, not when SDL announces it.
    EXPECT_EQ(pads.Count(), 0);
    EXPECT_TRUE(log.Has("@SdlGamepads->Open controller 42 could not be opened", eng::LogLevel::Warning));
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 42;
    // Removing a pad that was never opened is taken quietly.
    EXPECT_TRUE(pads.Handle(removed, input));
    pads.Rumble(1.0f, 0.5f); // nothing to rumble

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(pads.Handle(key, input)) << "other events are the platform's";
}

} // namespace
