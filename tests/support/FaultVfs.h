#pragma once
// A SQLite VFS over the system's own that makes the disk faults a test asks for, where a
// test may not mount anything: a disk that fills up, a read-only disk, files that cannot
// be opened. It is SQLite's default while it lives, so the code under test opens through
// it without knowing.
#include <string>

namespace test {

class FaultVfs {
public:
    FaultVfs();
    ~FaultVfs();
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    // How many bytes the files may still grow by before writes fail as on a full disk;
    // negative for no limit.
    void SetFreeBytes(long long bytes);
    long long FreeBytes() const;
    // Every file opens read-only and none can be made, as on a read-only mount.
    void SetReadOnly(bool readOnly);
    // Files whose name ends with `suffix` cannot be opened, as without permission; an
    // empty suffix lets every file open again.
    void DenyOpen(const std::string& suffix);
};

} // namespace test
