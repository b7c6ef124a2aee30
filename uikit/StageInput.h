#pragma once
// Feeds the engine's input of this frame to a root: the mouse and the first finger as
// touches (hit testing, clicks, drags, roll-over), key presses as shortcuts, and digits,
// letters, space, minus and backspace as typing into the focused input. A game pad's
// buttons go to the windows' shortcuts as eng::PadKey codes first; one that nothing takes
// does what a pad does anywhere: the d-pad moves the focus, A presses it (or is Return),
// Start is Return, B and Back are Escape.
namespace eng {
class Input;
}

namespace uikit {

class GRoot;

class StageInput {
public:
    void Pump(GRoot& root, const eng::Input& input);

private:
    void PumpPad(GRoot& root, const eng::Input& input);

    bool _mouseDown = false;
    bool _touchDown = false;
};

} // namespace uikit
