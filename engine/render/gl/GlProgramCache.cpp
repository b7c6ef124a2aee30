/*
 * Keeps linked GL programs on disk: Save writes one out and Load turns it back into a program,
 * both under a key hashed from the driver's strings and the two sources. A file holds a Header and
 * then the driver's bytes, and Load checks both before the driver sees them. The directory is the
 * state they share; while it is empty both return at once, so SetDirectory has to come first. Key,
 * Load and Save make GL calls and need a current context.
 */
#include "engine/render/gl/GlProgramCache.h"

#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include <epoxy/gl.h>
#include <fmt/format.h>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Load compares these bytes before it uses the rest of the header, so a change to Header's layout
// needs a new value here, or old files would be read with the wrong fields.
constexpr char kMagic[4] = {'K', 'P', 'B', '1'};

// Written and read as raw memory, in this machine's byte order and layout.
struct Header {
    char magic[4];
    uint32_t format;
    uint64_t key;
    uint64_t length;
};

// A local static is built on the first call, so another file's static initialiser can set the
// directory without depending on initialisation order.
std::filesystem::path& DirectoryRef() {
    static std::filesystem::path directory;
    return directory;
}

// Takes the hash so far and returns it with the text mixed in, so calls can be chained and their
// order counts.
uint64_t Fnv1a(uint64_t hash, std::string_view text) {
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // A separator, so that moving text from one part to the next changes the key.
    hash ^= 0xffu;
    return hash * 1099511628211ull;
}

// glGetString returns null on an error, and a string_view must not be built from null.
std::string_view GlString(GLenum which) {
    const auto* text = reinterpret_cast<const char*>(glGetString(which));
    return text ? std::string_view(text) : std::string_view();
}

// The error_code form does not throw, and a file that is already gone is no error.
void Discard(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

} // namespace

void GlProgramCache::SetDirectory(std::filesystem::path directory) { DirectoryRef() = std::move(directory); }

const std::filesystem::path& GlProgramCache::Directory() { return DirectoryRef(); }

// A new driver version or an edited shader gives another key and so another file name; the old
// file is then simply not found.
uint64_t GlProgramCache::Key(std::string_view vertexSource, std::string_view fragmentSource) {
    uint64_t hash = 14695981039346656037ull;
    for (GLenum which : {GL_VENDOR, GL_RENDERER, GL_VERSION}) hash = Fnv1a(hash, GlString(which));
    hash = Fnv1a(hash, vertexSource);
    return Fnv1a(hash, fragmentSource);
}

// The key is padded to 16 hex digits: 255 gives program-00000000000000ff.bin.
std::filesystem::path GlProgramCache::FileFor(uint64_t key) {
    return Directory() / fmt::format("program-{:016x}.bin", key);
}

unsigned GlProgramCache::Load(std::string_view name, uint64_t key) {
    if (Directory().empty()) return 0;
    const auto file = FileFor(key);
    std::ifstream in(file, std::ios::binary);
    if (!in) return 0;
    // The length is checked before it sizes the vector, so a damaged header cannot ask for more
    // than 64 MiB.
    Header header{};
    std::vector<char> binary;
    bool fits = static_cast<bool>(in.read(reinterpret_cast<char*>(&header), sizeof header)) &&
                std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 && header.key == key &&
                header.length > 0 && header.length <= (64u << 20);
    if (fits) {
        binary.resize(header.length);
        // The file must end right after the binary; a short one fails the read and a longer one
        // fails the peek.
        fits = static_cast<bool>(in.read(binary.data(), static_cast<std::streamsize>(binary.size()))) &&
               in.peek() == std::char_traits<char>::eof();
    }
    if (!fits) {
        Log::Warning(fmt::format("@GlProgramCache->Load {}: {} is not a whole program binary; compiling instead",
                                 name, file.string()));
        Discard(file);
        return 0;
    }
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    // A driver that offers no binary formats cannot load this, but the file is kept.
    if (formats <= 0) return 0;
    const GLuint program = glCreateProgram();
    glProgramBinary(program, header.format, binary.data(), static_cast<GLsizei>(binary.size()));
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        // A driver update can refuse its older binaries; that is no fault of the file.
        Log::Info(fmt::format("@GlProgramCache->Load {}: the driver did not take {}; compiling instead", name,
                              file.string()));
        glDeleteProgram(program);
        Discard(file);
        return 0;
    }
    return program;
}

bool GlProgramCache::Save(std::string_view name, uint64_t key, unsigned program) {
    if (Directory().empty() || program == 0) return false;
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (formats <= 0 || length <= 0) return false;
    std::vector<char> binary(static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, binary.data());
    if (written <= 0) return false;
    // Stores the count the driver really wrote, which is what Load reads back, not the length it
    // announced.
    const Header header{{kMagic[0], kMagic[1], kMagic[2], kMagic[3]}, format, key, static_cast<uint64_t>(written)};

    const auto file = FileFor(key);
    // Named for this process, so that two starts at once never write into one file.
    auto temporary = file;
    temporary += fmt::format(".{}.part", static_cast<long>(getpid()));
    std::error_code error;
    std::filesystem::create_directories(Directory(), error);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(binary.data(), written);
        if (!out) error = std::make_error_code(std::errc::io_error);
    }
    // Renamed into place whole, so that a start that is cut short leaves no half file.
    if (!error) std::filesystem::rename(temporary, file, error);
    if (error) {
        Log::Warning(fmt::format("@GlProgramCache->Save {}: {} could not be written ({})", name, file.string(),
                                 error.message()));
        Discard(temporary);
        return false;
    }
    return true;
}

} // namespace eng
