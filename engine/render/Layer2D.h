#pragma once
// What the renderer draws over the scene each frame (the UI stage): it fills its canvas
// for a screen of the given size, taking its textures from the pass that will draw it.
#include <glm/glm.hpp>

namespace eng {

struct Canvas2D;
class Pass2D;

class Layer2D {
public:
    virtual ~Layer2D() = default;
    virtual Canvas2D& Build2D(Pass2D& pass, glm::ivec2 screen) = 0;
};

} // namespace eng
