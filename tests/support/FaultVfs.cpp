/*
 * Wraps SQLite's default VFS in one that can act as a full disk, a read-only file system or a
 * refusal to open certain files. While a FaultVfs lives it is the default VFS, so connections that
 * name no other go through it. Open pairs each file with the system's own file, and the method
 * table forwards every call to that one, charging growth against a byte budget first. The settings
 * sit in one process-wide State that each constructor resets, so only one FaultVfs can be in use
 * at a time.
 */
#include "support/FaultVfs.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace test {
namespace {

struct State {
    sqlite3_vfs vfs{};
    sqlite3_vfs* real = nullptr;
    // Any negative value means unlimited space and turns the accounting off.
    long long freeBytes = -1;
    bool readOnly = false;
    std::string denied;
};

// SQLite keeps a pointer to the registered vfs member, so State needs an address that stays put;
// the constructor resets it by assigning in place.
State& G() {
    static State state;
    return state;
}

// Our file comes first; the system VFS's own file follows it in the same allocation.
struct File {
    // Must stay the first member: SQLite passes sqlite3_file pointers, which are cast straight to
    // File.
    sqlite3_file base;
    sqlite3_file* real;
    // Not copied; SQLite keeps the name valid until the file is closed. It is null for temporary
    // files.
    const char* name;
};

sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

// A null path or a missing file counts as 0 bytes, so creating the file is charged in full.
long long SizeOf(const char* path) {
    struct stat st {};
    return path && ::stat(path, &st) == 0 ? st.st_size : 0;
}

// Takes `grow` bytes of the free space, or fails as a full disk does.
bool Take(long long grow) {
    // All or nothing: with 100 bytes free, a request for 150 fails and leaves 100, while one for
    // 40 leaves 60.
    auto& g = G();
    if (g.freeBytes < 0 || grow <= 0) return true;
    if (grow > g.freeBytes) {
        errno = ENOSPC;
        return false;
    }
    g.freeBytes -= grow;
    return true;
}

void GiveBack(long long bytes) {
    if (G().freeBytes >= 0 && bytes > 0) G().freeBytes += bytes;
}

int Close(sqlite3_file* f) { return R(f)->pMethods->xClose(R(f)); }
int Read(sqlite3_file* f, void* buf, int amt, sqlite3_int64 off) { return R(f)->pMethods->xRead(R(f), buf, amt, off); }
int Write(sqlite3_file* f, const void* buf, int amt, sqlite3_int64 off) {
    sqlite3_int64 size = 0;
    R(f)->pMethods->xFileSize(R(f), &size);
    // Only growth past the current end costs space. On a 4096-byte file, writing 4096 bytes at
    // offset 4096 takes 4096, while the same write at offset 0 takes nothing.
    if (!Take(off + amt - size)) return SQLITE_FULL;
    return R(f)->pMethods->xWrite(R(f), buf, amt, off);
}
int Truncate(sqlite3_file* f, sqlite3_int64 to) {
    sqlite3_int64 size = 0;
    R(f)->pMethods->xFileSize(R(f), &size);
    // Truncate can also lengthen a file, which is charged here. Cutting 8192 to 4096 gives -4096,
    // which passes, and the 4096 bytes are returned once the real call succeeds.
    if (!Take(to - size)) return SQLITE_FULL;
    int rc = R(f)->pMethods->xTruncate(R(f), to);
    if (rc == SQLITE_OK) GiveBack(size - to);
    return rc;
}
int Sync(sqlite3_file* f, int flags) { return R(f)->pMethods->xSync(R(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return R(f)->pMethods->xFileSize(R(f), size); }
int Lock(sqlite3_file* f, int level) { return R(f)->pMethods->xLock(R(f), level); }
int Unlock(sqlite3_file* f, int level) { return R(f)->pMethods->xUnlock(R(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return R(f)->pMethods->xCheckReservedLock(R(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return R(f)->pMethods->xFileControl(R(f), op, arg); }
int SectorSize(sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); }
int ShmMap(sqlite3_file* f, int page, int pageSize, int extend, void volatile** out) {
    // The system VFS grows "-shm" itself; charge what it will add.
    if (extend) {
        std::string shm = std::string(reinterpret_cast<File*>(f)->name) + "-shm";
        // Pages count from 0, hence the + 1. With 32768-byte pages and one already in the file,
        // page 1 needs 65536 - 32768 = 32768 more. A region that already exists gives 0 or less
        // and is free.
        long long need = static_cast<long long>(page + 1) * pageSize - SizeOf(shm.c_str());
        if (!Take(need)) return SQLITE_IOERR_SHMSIZE;
    }
    return R(f)->pMethods->xShmMap(R(f), page, pageSize, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return R(f)->pMethods->xShmLock(R(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return R(f)->pMethods->xShmUnmap(R(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 off, int amt, void** out) { return R(f)->pMethods->xFetch(R(f), off, amt, out); }
int Unfetch(sqlite3_file* f, sqlite3_int64 off, void* p) { return R(f)->pMethods->xUnfetch(R(f), off, p); }

// Version 3 tells SQLite that the shared-memory and fetch entries are present; a lower number
// would hide some of them. The entries are positional and must follow the order of
// sqlite3_io_methods.
const sqlite3_io_methods kMethods = {3,           Close,    Read,       Write,      Truncate,  Sync,
                                     FileSize,    Lock,     Unlock,     CheckReservedLock,    FileControl,
                                     SectorSize,  DeviceCharacteristics, ShmMap,   ShmLock,   ShmBarrier,
                                     ShmUnmap,    Fetch,    Unfetch};

bool EndsWith(const char* name, const std::string& suffix) {
    size_t n = std::strlen(name);
    return n >= suffix.size() && suffix == name + n - suffix.size();
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto& g = G();
    auto* f = reinterpret_cast<File*>(file);
    // SQLite calls xClose only when pMethods is set, so the early returns below must leave it
    // null: the real file has not been opened by then.
    f->base.pMethods = nullptr;
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    f->name = name;
    if (name && !g.denied.empty() && EndsWith(name, g.denied)) {
        errno = EACCES;
        return SQLITE_CANTOPEN;
    }
    if (g.readOnly && (flags & SQLITE_OPEN_READWRITE)) {
        if (name && (flags & SQLITE_OPEN_CREATE) && ::access(name, F_OK) != 0) {
            errno = EROFS;
            return SQLITE_CANTOPEN;
        }
        // What the system VFS does itself on EROFS: open for reading and say so.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    int rc = g.real->xOpen(g.real, name, f->real, flags, outFlags);
    // Depends on the real file's methods and not on rc, because SQLite closes a file whose
    // pMethods is set even when the open failed.
    if (f->real->pMethods) f->base.pMethods = &kMethods;
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    if (G().readOnly) return SQLITE_IOERR_DELETE;
    // Measured before the delete, since afterwards the size would read as 0 and no space would be
    // given back.
    long long size = SizeOf(name);
    int rc = G().real->xDelete(G().real, name, syncDir);
    if (rc == SQLITE_OK) GiveBack(size);
    return rc;
}

} // namespace

FaultVfs::FaultVfs() {
    auto& g = G();
    g = State{};
    g.real = sqlite3_vfs_find(nullptr);
    // Entries not replaced below remain the system's own, and the copy carries the private data
    // they rely on.
    g.vfs = *g.real;
    g.vfs.pNext = nullptr;
    g.vfs.zName = "korvel-fault";
    // SQLite allocates this many bytes for each file it hands to Open, so it has to hold our File
    // and the system's file behind it.
    g.vfs.szOsFile = static_cast<int>(sizeof(File)) + g.real->szOsFile;
    g.vfs.xOpen = Open;
    g.vfs.xDelete = Delete;
    sqlite3_vfs_register(&g.vfs, 1);
}

FaultVfs::~FaultVfs() {
    sqlite3_vfs_unregister(&G().vfs);
    // Registering the system VFS again with 1 makes it the default once more.
    sqlite3_vfs_register(G().real, 1);
}

void FaultVfs::SetFreeBytes(long long bytes) { G().freeBytes = bytes; }
long long FaultVfs::FreeBytes() const { return G().freeBytes; }
// Checked when a file is opened or deleted, so files already open for writing stay writable. A new
// free-space figure, by contrast, applies to open files at their next growth.
void FaultVfs::SetReadOnly(bool readOnly) { G().readOnly = readOnly; }
void FaultVfs::DenyOpen(const std::string& suffix) { G().denied = suffix; }

} // namespace test
