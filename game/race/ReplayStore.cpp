#include "game/race/ReplayStore.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "game/race/GameControl.h"

namespace fs = std::filesystem;

namespace {
struct State {
    fs::path dir;
    std::optional<Replay> last;
};
State& S() {
    static State state;
    return state;
}
} // namespace

void ReplayStore::SetDirectory(const fs::path& dir) {
    eng::ProcessReset::Register(&ReplayStore::ResetInstance);
    S().dir = dir;
    GameControl::SetRecordSink([](const RaceRecord& record) { Keep(record); });
}

const fs::path& ReplayStore::Directory() { return S().dir; }

fs::path ReplayStore::FileOf(int level) { return S().dir / ("level-" + std::to_string(level) + ".json"); }

std::optional<fs::path> ReplayStore::Keep(const RaceRecord& record) {
    S().last = Replay::Of(record);
    if (S().dir.empty()) return std::nullopt;
    const fs::path file = FileOf(record.level);
    if (!S().last->Save(file)) return std::nullopt;
    Prune();
    return file;
}

const std::optional<Replay>& ReplayStore::Last() { return S().last; }

void ReplayStore::Prune() {
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    for (auto it = fs::directory_iterator(S().dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const auto& path = it->path();
        if (path.extension() != ".json" || path.filename().string().rfind("level-", 0) != 0) continue;
        std::error_code timeError;
        const auto time = fs::last_write_time(path, timeError);
        if (!timeError) files.emplace_back(time, path);
    }
    if (files.size() <= MAX_FILES) return;
    std::sort(files.begin(), files.end());
    for (size_t i = 0; i + MAX_FILES < files.size(); ++i) {
        fs::remove(files[i].second, ec);
        if (ec) eng::Log::Warning("@ReplayStore->Prune " + files[i].second.string() + ": " + ec.message());
    }
}

void ReplayStore::ResetInstance() {
    S() = State{};
}
