#pragma once
// Our shaders are written once, without a #version line, in the common subset of GLSL 3.30
// core and GLSL ES 3.00; the header for the target is put in front when they are compiled.
// Only that header differs between desktop GL 3.3 and GLES 3.
#include <string>
#include <string_view>

namespace eng {

enum class GlslTarget { Gl33, Gles3 };

class ShaderSource {
public:
    // `body` with the target's header; a #version line already in it is replaced, so a
    // source written for one target can be moved to the other.
    static std::string ForTarget(std::string_view body, GlslTarget target);
    static std::string_view Header(GlslTarget target);
};

} // namespace eng
