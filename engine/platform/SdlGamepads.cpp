/*
 * Turns SDL controller events into button presses and releases on Input and keeps the open pads in
 * a map keyed by instance id. Handle is the way in: added and removed events change the map,
 * button events also record which pad was used last, and Rumble later picks its target from that
 * record. Start has to succeed before SDL sends any of these events.
 */
#include "engine/platform/SdlGamepads.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"

namespace eng {
namespace {

// SDL's names for the buttons, ours in the same places; the paddles and the rest are unused.
constexpr std::pair<SDL_GameControllerButton, PadButton> kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::A},
    {SDL_CONTROLLER_BUTTON_B, PadButton::B},
    {SDL_CONTROLLER_BUTTON_X, PadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
    {SDL_CONTROLLER_BUTTON_GUIDE, PadButton::Guide},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::RightStick},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
};

// Count stands for a button the table does not list; Handle then drops the press.
PadButton FromSdl(Uint8 button) {
    for (auto [sdl, ours] : kButtons)
        if (sdl == button) return ours;
    return PadButton::Count;
}

} // namespace

SdlGamepads::~SdlGamepads() {
    // The handles are closed while the subsystem is still up, since quitting it first would leave
    // them pointing at closed devices.
    for (auto& [id, pad] : _pads) SDL_GameControllerClose(pad);
    _pads.clear();
    if (_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlGamepads::Start() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(fmt::format("@SdlGamepads->Start no game controllers: {}", SDL_GetError()));
        return false;
    }
    // Set only after success, so the destructor quits the subsystem only if this object started
    // it.
    _started = true;
    // Pads already plugged in arrive as "added" events on the first pump.
    return true;
}

void SdlGamepads::Open(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Warning(fmt::format("@SdlGamepads->Open controller {} could not be opened: {}", deviceIndex, SDL_GetError()));
        return;
    }
    // The device index is only a position in SDL's current list and shifts as pads come and go;
    // the instance id stays with the pad while it is plugged in, so it is the map's key.
    const int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (_pads.contains(id)) {
        // SDL counts opens of the same device, so this gives back the extra reference and leaves
        // the stored handle open.
        SDL_GameControllerClose(pad);
        return;
    }
    _pads[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    Log::Info(fmt::format("@SdlGamepads->Open \"{}\"{}", name ? name : "unnamed controller",
                          SDL_GameControllerHasRumble(pad) ? ", with rumble" : ""));
}

void SdlGamepads::Close(int32_t instanceId) {
    auto it = _pads.find(instanceId);
    if (it == _pads.end()) return;
    SDL_GameControllerClose(it->second);
    _pads.erase(it);
    // Forgets the pad that left, so Rumble falls back to one still connected.
    if (_lastUsed == instanceId) _lastUsed = -1;
    Log::Info(fmt::format("@SdlGamepads->Close controller {} went away", instanceId));
}

bool SdlGamepads::Handle(const SDL_Event& event, Input& input) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // For an added event `which` is a device index, but for a removed one it is an instance
        // id, hence the different parameters of Open and Close.
        Open(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        Close(event.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const PadButton button = FromSdl(event.cbutton.button);
        // Leaves before _lastUsed changes, so an unlisted button does not redirect the rumble; the
        // event still counts as taken.
        if (button == PadButton::Count) break;
        _lastUsed = event.cbutton.which;
        if (event.type == SDL_CONTROLLERBUTTONDOWN) input.PadPressed(button);
        else input.PadReleased(button);
        break;
    }
    // Taken but not used: stick and trigger movement does not reach Input.
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERDEVICEREMAPPED:
        break;
    default:
        return false;
    }
    input.SetPadsConnected(Count());
    return true;
}

void SdlGamepads::Rumble(float strength, float seconds) {
    auto it = _pads.find(_lastUsed);
    if (it == _pads.end()) {
        if (_pads.empty()) return;
        // With no last-used pad, the one with the lowest instance id rumbles.
        it = _pads.begin();
    }
    // Strength 0.5 becomes 32767 of 65535, for both motors alike; the duration is capped at 5
    // seconds.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xffff);
    const auto ms = static_cast<Uint32>(std::clamp(seconds, 0.0f, 5.0f) * 1000.0f);
    // -1 for a pad without motors: nothing to do.
    SDL_GameControllerRumble(it->second, level, level, ms);
}

} // namespace eng
