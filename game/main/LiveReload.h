#pragma once
// `korvel --watch --assets DIR`: the level designer's live reload. The overlay folder is
// polled for changed files (modification time and size); a change is taken once its files
// have been still for SETTLE_SECONDS, so a file caught half written is read again when the
// editor is done with it. The data is then checked as `--check-data` checks it: when sound,
// the tables are read afresh, the race scene lets go of its templates and the race is set up
// again (the camera where it was); when not, the problems go to the on-screen panel and the
// game plays on with the data it had.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/progress/GameDataReader.h"

class LiveReload {
public:
    static constexpr double POLL_SECONDS = 0.5;
    static constexpr double SETTLE_SECONDS = 0.3;

    struct Result {
        bool rebuilt = false;
        std::vector<DataProblem> problems;
        std::vector<std::string> changed; // overlay-relative paths
    };

    explicit LiveReload(std::filesystem::path overlay);

    // Called every frame with a steady clock in seconds; polls at most every POLL_SECONDS.
    // Returns the result when a settled change was taken on this call.
    std::optional<Result> Tick(double now);
    // Checks the data now and takes it when sound.
    Result Reload(std::vector<std::string> changed = {});

    int Reloads() const { return _reloads; }
    const std::vector<DataProblem>& Problems() const { return _problems; }
    // Called after every reload, after the panel or the toast has told it.
    std::function<void(const Result&)> onReload;

private:
    struct Stamp {
        std::filesystem::file_time_type time;
        uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    using Snapshot = std::map<std::string, Stamp>;

    Snapshot Scan() const;
    static std::vector<std::string> Differences(const Snapshot& a, const Snapshot& b);
    static void RebuildRace();
    // The problems panel, or a toast that the change was taken.
    static void Tell(const Result& result);

    std::filesystem::path _overlay;
    Snapshot _taken;   // as last reloaded (or at the start)
    Snapshot _seen;    // as last polled
    double _lastPoll = -1e9;
    double _lastChange = 0.0;
    bool _pending = false;
    int _reloads = 0;
    std::vector<DataProblem> _problems;
};
