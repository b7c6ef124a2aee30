#pragma once
// One linked GLSL program. A shader that does not compile or link is logged with its name and
// the driver's message, and the program stays invalid: the renderer skips what it would draw.
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/gl/ShaderSource.h"

namespace eng {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Bodies without #version; a current GL context is needed. With a GlProgramCache
    // directory set, a saved binary of the same sources is linked instead of compiling.
    bool Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
               GlslTarget target = GlslTarget::Gl33);
    bool Valid() const { return _program != 0; }
    void Use() const;
    // -1 for a uniform the program does not have (the driver drops unused ones).
    int Uniform(const char* name) const;
    unsigned Id() const { return _program; }
    // Whether the last Build linked a saved binary.
    bool FromCache() const { return _fromCache; }

    static void Set(int location, float value);
    static void Set(int location, const glm::vec2& value);
    static void Set(int location, const glm::vec3& value);
    static void Set(int location, const glm::vec4& value);
    static void Set(int location, const glm::mat3& value);
    static void Set(int location, const glm::mat4& value);

private:
    unsigned Compile(unsigned stage, const std::string& source);

    std::string _name;
    unsigned _program = 0;
    bool _fromCache = false;
};

} // namespace eng
