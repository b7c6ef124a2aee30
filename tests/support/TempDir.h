#pragma once
// A fresh directory under the system temp dir, removed with its contents at the end of scope.
#include <filesystem>
#include <string>

namespace test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    // Writes `text` to Path()/relative, creating folders on the way; returns the full path.
    std::filesystem::path Write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path _path;
};

std::string ReadFile(const std::filesystem::path& path);

} // namespace test
