/*
 * Compiles, links and binds a GL program, going through a cache of program binaries when a cache
 * directory is set. Build links at once. BuildOnFirstUse puts the link off when a cache file
 * exists, and Valid then does it when the program is first needed. Use and Uniform go through
 * Valid, so they work on a deferred program too. Both ways end in Link, which tries the cache
 * before it compiles.
 */
#include "engine/render/gl/GlProgram.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/gl/GlProgramCache.h"

namespace eng {
namespace {

// GL's length counts the closing zero. The buffer has at least one zeroed char, so an object
// without a log gives an empty string.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

} // namespace

GlProgram::~GlProgram() {
    if (_program) glDeleteProgram(_program);
}

// Returns 0 on failure, with the log written under _name, which must be set before. Otherwise the
// caller owns the shader and deletes it.
unsigned GlProgram::Compile(unsigned stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error(fmt::format("@GlProgram->Build {} {} shader does not compile: {}", _name,
                               stage == GL_VERTEX_SHADER ? "vertex" : "fragment", InfoLog(shader, false)));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool GlProgram::Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                      GlslTarget target) {
    _name = name;
    if (_program) glDeleteProgram(_program);
    _program = 0;
    _fromCache = false;
    _deferred = false;
    _vertexSource.clear();
    _fragmentSource.clear();
    return Link(ShaderSource::ForTarget(vertexBody, target), ShaderSource::ForTarget(fragmentBody, target));
}

// With a saved binary it answers true without trying it, so a failure shows only later, in Valid.
// With no file it builds now and reports errors at once.
bool GlProgram::BuildOnFirstUse(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                                GlslTarget target) {
    std::string vertexSource = ShaderSource::ForTarget(vertexBody, target);
    std::string fragmentSource = ShaderSource::ForTarget(fragmentBody, target);
    std::error_code error;
    const bool saved = !GlProgramCache::Directory().empty() &&
                       std::filesystem::is_regular_file(
                           GlProgramCache::FileFor(GlProgramCache::Key(vertexSource, fragmentSource)), error);
    if (!saved) return Build(name, vertexBody, fragmentBody, target);
    _name = name;
    if (_program) glDeleteProgram(_program);
    _program = 0;
    _fromCache = false;
    _deferred = true;
    _vertexSource = std::move(vertexSource);
    _fragmentSource = std::move(fragmentSource);
    return true;
}

bool GlProgram::Valid() const {
    if (_deferred) {
        // Cleared before linking, so a failed link is not tried again at each call.
        _deferred = false;
        // A binary that no longer loads compiles from the sources, as Build would.
        const_cast<GlProgram*>(this)->Link(_vertexSource, _fragmentSource);
    }
    return _program != 0;
}

bool GlProgram::Link(const std::string& vertexSource, const std::string& fragmentSource) {
    const bool cached = !GlProgramCache::Directory().empty();
    // The key comes from both sources, so an edited shader looks for another file.
    const uint64_t key = cached ? GlProgramCache::Key(vertexSource, fragmentSource) : 0;
    if (cached) {
        _program = GlProgramCache::Load(_name, key);
        _fromCache = _program != 0;
        if (_fromCache) return true;
    }
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    // Both stages compile before the check, so one run logs the errors of both.
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // The hint acts at link time, so it must be set before glLinkProgram for Save to get a binary.
    if (cached) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glLinkProgram(program);
    // Attached shaders are only marked here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error(fmt::format("@GlProgram->Build {} does not link: {}", _name, InfoLog(program, true)));
        glDeleteProgram(program);
        return false;
    }
    _program = program;
    if (cached) GlProgramCache::Save(_name, key, _program);
    return true;
}

// After a failed build this binds program 0, which is none.
void GlProgram::Use() const {
    Valid();
    glUseProgram(_program);
}

// GL also gives -1 for a name the program does not use, and glUniform calls ignore that location.
int GlProgram::Uniform(const char* name) const { return Valid() ? glGetUniformLocation(_program, name) : -1; }

// The setters write to the program in use, so Use has to come first.
void GlProgram::Set(int location, float value) { glUniform1f(location, value); }
void GlProgram::Set(int location, const glm::vec2& value) { glUniform2fv(location, 1, glm::value_ptr(value)); }
void GlProgram::Set(int location, const glm::vec3& value) { glUniform3fv(location, 1, glm::value_ptr(value)); }
void GlProgram::Set(int location, const glm::vec4& value) { glUniform4fv(location, 1, glm::value_ptr(value)); }
// glm stores matrices by column, as GL expects, so nothing is transposed.
void GlProgram::Set(int location, const glm::mat3& value) {
    glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::Set(int location, const glm::mat4& value) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

} // namespace eng
