#pragma once
// Feeds the engine's input of this frame to a root: the mouse and the first finger as
// touches (hit testing, clicks, drags, roll-over), key presses as shortcuts, and digits,
// letters, space, minus and backspace as typing into the focused input.
namespace eng {
class Input;
}

namespace uikit {

class GRoot;

class StageInput {
public:
    void Pump(GRoot& root, const eng::Input& input);

private:
    bool _mouseDown = false;
    bool _touchDown = false;
};

} // namespace uikit
