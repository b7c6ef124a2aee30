#pragma once
// Linked programs kept on disk as the driver's own binaries, so that a later start links
// them without compiling GLSL. That skips the driver's compiler altogether, which on Mesa
// holds several megabytes for the rest of the process once it has run, and makes the start
// quicker. A binary is used only by the same driver for the same sources; one that does not
// fit or does not load is logged and the program is compiled as before (and saved again).
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace eng {

class GlProgramCache {
public:
    // Where GlProgram keeps its binaries; empty (the default) keeps none.
    static void SetDirectory(std::filesystem::path directory);
    static const std::filesystem::path& Directory();

    // The key of a program from its full sources and the driver that runs them.
    static uint64_t Key(std::string_view vertexSource, std::string_view fragmentSource);
    // A new program linked from the saved binary of `key`; 0 when there is none or it does not
    // load (a bad one is logged with `name` and removed).
    static unsigned Load(std::string_view name, uint64_t key);
    // Saves the binary of a linked program; false (logged) when it could not be written.
    static bool Save(std::string_view name, uint64_t key, unsigned program);
    static std::filesystem::path FileFor(uint64_t key);
};

} // namespace eng
