/*
 * Makes folders and files that only their owner can use, and narrows the mode of a file that is
 * already there.
 */
#include "engine/prefs/PrivateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace eng {
namespace fs = std::filesystem;

bool PrivateFile::CreateDirectories(const fs::path& dir, std::error_code& ec) {
    ec.clear();
    fs::path partial;
    for (const auto& part : dir) {
        partial /= part;
        // EEXIST also comes back when a plain file stands in the way; the is_directory check after
        // the loop catches that.
        if (::mkdir(partial.c_str(), 0700) == 0 || errno == EEXIST) continue;
        ec.assign(errno, std::generic_category());
        return false;
    }
    if (!fs::is_directory(dir, ec)) {
        if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
        return false;
    }
    return true;
}

void PrivateFile::Create(const fs::path& file) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) ::close(fd);
    else if (errno == EEXIST) Tighten(file);
}

void PrivateFile::Tighten(const fs::path& file) {
    struct stat st {};
    // lstat looks at a link itself, so links are left alone; a 0644 file becomes 0600.
    if (::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077))
        ::chmod(file.c_str(), st.st_mode & 0700);
}

} // namespace eng
