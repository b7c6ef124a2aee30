// The crash test of the saved progress: a child plays races and buys upgrades, is killed
// with SIGKILL at a random moment, and the store it leaves behind is opened and checked;
// again and again, on a plain disk, a full one and a read-only one.
//
//   korvel_durability run --mode MODE [--kills N] [--seed S]     (S from the clock by default)
//   korvel_durability child --data-dir DIR --seed S [--free-bytes N]     (what run starts)
//
// MODE: normal; full-disk (SQLite's files may grow only so far, through a VFS: needs no
// rights); full-tmpfs (a small tmpfs, which needs the right to mount); read-only (the data
// folder read-only: its mode bits, or for root, who passes those, a read-only bind mount).
// Exits 0 when every check passed, 1 when one failed, 77 when this machine cannot make the
// mode's disk (CTest counts that as skipped).
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/progress/KorvelModel.h"
#include "game/progress/durability/SaveDurability.h"
#include "support/FaultVfs.h"

namespace fs = std::filesystem;
using eng::PlayerPrefs;

namespace {

constexpr int kSkip = 77;
constexpr std::chrono::milliseconds kPatience{100};

void Emit(const std::string& line) {
    std::string text = line + "\n";
    for (size_t at = 0; at < text.size();) {
        ssize_t n = ::write(STDOUT_FILENO, text.data() + at, text.size() - at);
        if (n <= 0) std::_Exit(3);
        at += static_cast<size_t>(n);
    }
}

int Child(const fs::path& dataDir, uint32_t seed, long long freeBytes) {
    eng::Log::SetStderrLevel(eng::LogLevel::Warning);
    eng::Resources::SetRoots(KORVEL_ASSETS_DIR, {});
    std::optional<test::FaultVfs> vfs;
    if (freeBytes >= 0) vfs.emplace().SetFreeBytes(freeBytes);
    PlayerPrefs::Open(dataDir, kPatience);
    auto& model = KorvelModel::inst();
    Emit("start " + SaveDurability::Read().dump());
    std::mt19937 rng(seed);
    for (int n = 1;; ++n) {
        std::string step = SaveDurability::NextStep(model, rng);
        Emit("step " + std::to_string(n) + " " + step);
        SaveDurability::Apply(model, step);
        bool saved = PlayerPrefs::IsPersistent() && PlayerPrefs::SaveProblem().empty();
        Emit("done " + std::to_string(n) + (saved ? " saved " : " unsaved ") + SaveDurability::Read().dump());
    }
}

// Mounts made from here on are this process's and its children's, gone when they end.
bool PrivateMounts() {
    return ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

std::map<std::string, std::string> Files(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (auto& e : fs::directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        out[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
}

// Leaves `bytes` free on the filesystem of `filler` by growing or shrinking it.
void LeaveFree(const fs::path& filler, long long bytes) {
    struct statvfs st {};
    ::statvfs(filler.parent_path().c_str(), &st);
    long long freeNow = static_cast<long long>(st.f_bavail) * static_cast<long long>(st.f_frsize);
    long long size = fs::exists(filler) ? static_cast<long long>(fs::file_size(filler)) : 0;
    long long want = std::max(0LL, size + freeNow - bytes);
    int fd = ::open(filler.c_str(), O_RDWR | O_CREAT, 0600);
    if (::ftruncate(fd, 0) != 0 || (want > 0 && ::posix_fallocate(fd, 0, want) != 0)) std::perror("filler");
    ::close(fd);
}

class Runner {
public:
    Runner(std::string mode, uint32_t seed) : _mode(std::move(mode)), _seed(seed), _rng(seed) {}

    int Run(int kills) {
        char tmpl[] = "/tmp/korvel-durability-XXXXXX";
        if (!::mkdtemp(tmpl)) return Fail("cannot make a work folder"), 1;
        _work = tmpl;
        int rc = Play(kills);
        Cleanup();
        return rc;
    }

private:
    int Play(int kills) {
        _data = _work / "korvel";
        if (_mode == "full-tmpfs") {
            fs::create_directories(_work / "disk");
            if (!PrivateMounts() ||
                ::mount("tmpfs", (_work / "disk").c_str(), "tmpfs", 0, "size=256k,mode=0700") != 0) {
                std::printf("full-tmpfs: skipped, this machine does not let us mount a tmpfs (%s)\n",
                            std::strerror(errno));
                return kSkip;
            }
            _mounted = _work / "disk";
            _data = _work / "disk" / "korvel";
            _filler = _work / "disk" / "filler";
        }
        if (_mode == "read-only") return ReadOnly(kills);
        if (_mode != "normal" && _mode != "full-disk" && _mode != "full-tmpfs") return Fail("unknown mode " + _mode), 1;
        for (int k = 0; k < kills; ++k)
            if (!Cycle(k, true)) return 1;
        return Passed(kills);
    }

    // A store played into, then made read-only: every launch reads it, none changes it.
    int ReadOnly(int kills) {
        for (int k = 0; k < 3; ++k)
            if (!Cycle(k, k < 2)) return 1; // the last child leaves its WAL for the read-only disk
        auto files = Files(_data);
        if (::geteuid() != 0) {
            for (auto& [name, _] : files) fs::permissions(_data / name, fs::perms(0400));
            fs::permissions(_data, fs::perms(0500));
        } else if (!PrivateMounts() || ::mount(_data.c_str(), _data.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
                   ::mount(nullptr, _data.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            std::printf("read-only: skipped, root passes mode bits and this machine does not let us mount (%s)\n",
                        std::strerror(errno));
            return kSkip;
        } else {
            _mounted = _data;
        }
        _readOnly = true;
        if (!Check()) return 1; // the killed child's store, read from the read-only disk
        _saved = _heldBack = 0; // what the launches on the read-only disk did
        for (int k = 0; k < kills; ++k)
            if (!Cycle(k, true)) return 1;
        if (Files(_data) != files) return Fail("the read-only store changed"), 1;
        return Passed(kills);
    }

    // One child started, killed, and (when `check`) its store opened and checked.
    bool Cycle(int k, bool check) {
        // A third of the launches find the disk as good as full, the rest with room for the
        // 32 KiB "-shm" and a few WAL pages, so that writes fail and get through by turns.
        long long room = _rng() % 3 == 0 ? _rng() % 4096 : 32 * 1024 + _rng() % (96 * 1024);
        long long freeBytes = -1;
        if (_mode == "full-tmpfs") LeaveFree(_filler, room);
        if (_mode == "full-disk") freeBytes = room;
        std::string log = (_work / "child.out").string(), err = (_work / "child.err").string();
        std::string seed = std::to_string(_rng()), bytes = std::to_string(freeBytes), data = _data.string();
        // Emptied here, not in the child: a kill before it opens them must not leave the
        // last child's log to be read as this one's.
        int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        // The first check on the read-only disk reads the log of a child that played before
        // it was made read-only, and may have saved.
        _childOnReadOnly = _readOnly;
        pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(out, STDOUT_FILENO);
            ::dup2(errFd, STDERR_FILENO);
            const char* argv[] = {"korvel_durability", "child", "--data-dir", data.c_str(), "--seed", seed.c_str(),
                                  "--free-bytes", bytes.c_str(), nullptr};
            ::execv("/proc/self/exe", const_cast<char**>(argv));
            std::_Exit(127);
        }
        // The first kills land in the start-up, the rest anywhere in it or in play.
        auto wait = std::chrono::microseconds(_rng() % (k < 3 ? 5000 : 300000));
        std::this_thread::sleep_for(wait);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(out);
        ::close(errFd);
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) return Fail("the child ended by itself", true);
        std::ifstream in(log);
        _log.assign(std::istreambuf_iterator<char>(in), {});
        return !check || Check();
    }

    // The store opens, nothing was moved aside, and it holds only what the game wrote.
    bool Check() {
        bool writable = PlayerPrefs::Open(_data, kPatience);
        SaveDurability::State stored = SaveDurability::Read();
        bool movedAside = !PlayerPrefs::LastMovedAside().empty();
        PlayerPrefs::Close();
        if (movedAside) return Fail("the store was moved aside", true);
        if (_mode == "normal" && !writable) return Fail("the store does not open for writing", true);
        for (auto& e : fs::directory_iterator(_data)) {
            auto name = e.path().filename().string();
            if (name != "prefs.db" && name != "prefs.db-wal" && name != "prefs.db-shm")
                return Fail("a stray file in the data folder: " + name, true);
        }
        auto problems = SaveDurability::Check(stored, _stored, _log);
        if (_childOnReadOnly && _log.find(" saved ") != std::string::npos)
            problems.push_back("a step on the read-only disk was reported saved");
        for (auto& p : problems) std::printf("%s: %s\n", _mode.c_str(), p.c_str());
        if (!problems.empty()) return Fail("the store after a kill is wrong", true);
        std::istringstream lines(_log);
        for (std::string kind, n, saved; lines >> kind >> n >> saved; lines.ignore(SIZE_MAX, '\n'))
            if (kind == "done") ++(saved == "saved" ? _saved : _heldBack);
        _stored = stored;
        return true;
    }

    int Passed(int kills) {
        std::printf("%s: %d kills (--seed %u), %d steps saved and %d held back by the disk; every store opened, none "
                    "was moved aside, each held only what the game wrote and every saved step\n",
                    _mode.c_str(), kills, _seed, _saved, _heldBack);
        return 0;
    }

    bool Fail(const std::string& what, bool withChild = false) {
        std::printf("%s: FAILED with --seed %u: %s\n", _mode.c_str(), _seed, what.c_str());
        if (withChild) {
            std::printf("-- the child's log:\n%s-- its errors:\n", _log.c_str());
            std::ifstream err(_work / "child.err");
            std::printf("%s", std::string(std::istreambuf_iterator<char>(err), {}).c_str());
        }
        _failed = true;
        return false;
    }

    void Cleanup() {
        if (!_mounted.empty()) ::umount2(_mounted.c_str(), MNT_DETACH);
        if (_readOnly && ::geteuid() != 0) fs::permissions(_data, fs::perms(0700));
        std::error_code ec;
        if (!_failed) fs::remove_all(_work, ec);
        else std::printf("%s: the files are kept in %s\n", _mode.c_str(), _work.c_str());
    }

    std::string _mode;
    uint32_t _seed;
    std::mt19937 _rng;
    fs::path _work, _data, _filler, _mounted;
    bool _readOnly = false, _childOnReadOnly = false, _failed = false;
    std::string _log;
    SaveDurability::State _stored = SaveDurability::State::object();
    int _saved = 0, _heldBack = 0;
};

} // namespace

int main(int argc, char** argv) {
    CLI::App app("The crash test of the saved progress");
    app.require_subcommand(1);
    std::string mode = "normal", dataDir;
    int kills = 20;
    uint32_t seed = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    long long freeBytes = -1;
    auto* run = app.add_subcommand("run", "kill a playing child again and again and check its store");
    run->add_option("--mode", mode, "normal, full-disk, full-tmpfs or read-only");
    run->add_option("--kills", kills);
    run->add_option("--seed", seed);
    auto* child = app.add_subcommand("child", "play until killed, logging each step");
    child->add_option("--data-dir", dataDir)->required();
    child->add_option("--seed", seed);
    child->add_option("--free-bytes", freeBytes);
    CLI11_PARSE(app, argc, argv);
    if (*child) return Child(dataDir, seed, freeBytes);
    eng::Log::SetStderrLevel(eng::LogLevel::Exception);
    eng::Resources::SetRoots(KORVEL_ASSETS_DIR, {});
    return Runner(mode, seed).Run(kills);
}
