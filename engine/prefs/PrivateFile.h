#pragma once
// The player's saved progress and what the game writes beside it are readable by the
// player alone: folders 0700, files 0600, whatever the umask says.
#include <filesystem>
#include <system_error>

namespace eng {

class PrivateFile {
public:
    // Creates each missing folder of `dir` 0700; folders that exist are left as they are.
    static bool CreateDirectories(const std::filesystem::path& dir, std::error_code& ec);
    // Creates `file` empty and 0600 when it is missing, else tightens it as below.
    static void Create(const std::filesystem::path& file);
    // Takes away what others may do with an existing file. By path, never by opening it:
    // closing a descriptor would drop the locks SQLite holds on the same file.
    static void Tighten(const std::filesystem::path& file);
};

} // namespace eng
