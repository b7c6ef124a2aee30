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
    // As Build, but a program whose binary is saved is linked on first use, not now: each
    // linked program holds about a megabyte of the software driver's memory, and a race
    // without grass or water never needs those. Without a saved binary it builds now, so
    // that no shader compiles in the middle of a race.
    bool BuildOnFirstUse(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                         GlslTarget target = GlslTarget::Gl33);
    // Links a program left for first use.
    bool Valid() const;
    // Linked, or left for first use with its binary saved.
    bool Usable() const { return _deferred || _program != 0; }
    // Whether it is still waiting for its first use.
    bool Deferred() const { return _deferred; }
    void Use() const;
    // -1 for a uniform the program does not have (the driver drops unused ones).
    int Uniform(const char* name) const;
    unsigned Id() const { return Valid() ? _program : 0; }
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
    bool Link(const std::string& vertexSource, const std::string& fragmentSource);

    std::string _name;
    mutable unsigned _program = 0;
    mutable bool _fromCache = false;
    // The sources of a program left for first use.
    mutable bool _deferred = false;
    std::string _vertexSource;
    std::string _fragmentSource;
};

} // namespace eng
