#pragma once
// Game controllers through SDL's game-controller API and its database of mappings: pads are
// opened as they are plugged in and closed as they go, their buttons go to Input, and a
// rumble goes to the pad used last. A joystick the database does not know never arrives as
// a controller, so it is simply not used.
#include <cstdint>
#include <map>

union SDL_Event;
struct _SDL_GameController;

namespace eng {

class Input;

class SdlGamepads {
public:
    SdlGamepads() = default;
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // SDL's controller subsystem; false (logged) when it cannot start: the game plays without pads.
    bool Start();
    // True when the event was a controller's (taken here, its buttons into `input`).
    bool Handle(const SDL_Event& event, Input& input);
    // On the pad used last; a pad without motors says no and nothing happens.
    void Rumble(float strength, float seconds);
    int Count() const { return static_cast<int>(_pads.size()); }

private:
    void Open(int deviceIndex);
    void Close(int32_t instanceId);

    std::map<int32_t, _SDL_GameController*> _pads;
    int32_t _lastUsed = -1;
    bool _started = false;
};

} // namespace eng
