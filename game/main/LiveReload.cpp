/*
 * Two snapshots of the overlay drive the reload. The last polled one tells whether files are still
 * moving; the last taken one tells what differs from the files last handed to a reload. Tick
 * compares them and waits, then hands the changed paths to Reload, which checks the data on a
 * separate model and either applies it or leaves the game alone. The outcome goes to the screen
 * first and to the callback last. Reload can also be called directly, which skips the waiting.
 */
#include "game/main/LiveReload.h"

#include <fmt/format.h>

#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/main/DataCheck.h"
#include "game/progress/KorvelModel.h"
#include "game/race/AssetPrefabsManager.h"
#include "game/race/GameControl.h"
#include "game/ui/framework/WindowManager.h"
#include "game/ui/windows/DataProblemPanel.h"
#include "game/ui/windows/GameMainWindow.h"
#include "game/ui/windows/GameTool.h"

LiveReload::LiveReload(std::filesystem::path overlay) : _overlay(std::move(overlay)) {
    // Starting out equal, so files already in the overlay do not count as a change.
    _taken = _seen = Scan();
}

LiveReload::Snapshot LiveReload::Scan() const {
    Snapshot files;
    std::error_code ec;
    // A folder that is missing or cannot be read gives an empty snapshot rather than an exception.
    auto it = std::filesystem::recursive_directory_iterator(_overlay, ec);
    if (ec) return files;
    for (const auto end = std::filesystem::recursive_directory_iterator(); it != end; it.increment(ec)) {
        if (ec) break;
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) continue;
        Stamp stamp;
        stamp.time = it->last_write_time(fileError);
        stamp.size = it->file_size(fileError);
        // A file that vanished between the listing and the look is simply not there.
        if (fileError) continue;
        // Keys use forward slashes and are relative to the overlay: /work/mod/UI/a.json under
        // /work/mod becomes UI/a.json.
        files[std::filesystem::relative(it->path(), _overlay, fileError).generic_string()] = stamp;
    }
    return files;
}

// The first pass finds changed and removed files, the second those only in b, so no path is listed
// twice.
std::vector<std::string> LiveReload::Differences(const Snapshot& a, const Snapshot& b) {
    std::vector<std::string> out;
    for (auto& [path, stamp] : a)
        if (auto it = b.find(path); it == b.end() || !(it->second == stamp)) out.push_back(path);
    for (auto& [path, stamp] : b)
        if (!a.count(path)) out.push_back(path);
    return out;
}

std::optional<LiveReload::Result> LiveReload::Tick(double now) {
    // The start value of _lastPoll lies far in the past, so the first call polls at once.
    if (now - _lastPoll < POLL_SECONDS) return std::nullopt;
    _lastPoll = now;
    Snapshot current = Scan();
    if (!(current == _seen)) {
        // Still being written, or just written: wait until it holds still.
        _seen = std::move(current);
        _lastChange = now;
        _pending = true;
        return std::nullopt;
    }
    // Judged only on a poll that found nothing new. A change seen at 10.0 s is taken at 10.5 s if
    // the files are the same then; if they moved again, the wait restarts and 11.0 s is the
    // earliest.
    if (!_pending || now - _lastChange < SETTLE_SECONDS) return std::nullopt;
    _pending = false;
    auto changed = Differences(_taken, _seen);
    if (changed.empty()) return std::nullopt; // written back as it was
    return Reload(std::move(changed));
}

LiveReload::Result LiveReload::Reload(std::vector<std::string> changed) {
    Result result;
    result.changed = std::move(changed);
    // Scanned before the check reads the files, so a save made during the check shows up at a
    // later poll. Refused data counts as taken too, or the same problems would be found again
    // without a new edit.
    _taken = _seen = Scan();
    ++_reloads;
    std::string files;
    for (auto& c : result.changed) files += (files.empty() ? "" : ", ") + c;
    // The check reads everything afresh on an instance of its own; the playing one waits aside.
    auto playing = KorvelModel::TakeInstance();
    result.problems = DataCheck::Run();
    // The playing model has to be back before anything below asks for the instance.
    KorvelModel::PutInstance(std::move(playing));
    _problems = result.problems;
    if (!result.problems.empty()) {
        eng::Log::Warning(fmt::format("@LiveReload {} problem(s) after a change of {}; the game keeps the data it had",
                                      result.problems.size(), files.empty() ? "the overlay" : files));
        for (auto& p : result.problems) eng::Log::Warning("@LiveReload " + p.Text());
    } else {
        KorvelModel::inst().LoadGameData();
        // The templates must be dropped before the race is rebuilt, or it could be built from
        // those loaded earlier.
        if (auto* assets = AssetPrefabsManager::inst()) assets->ForgetLoaded();
        RebuildRace();
        result.rebuilt = GameControl::inst() != nullptr;
        eng::Log::Info(fmt::format("@LiveReload took the change of {}; level {} set up again",
                                   files.empty() ? "the overlay" : files, KorvelModel::inst().GetLevel()));
    }
    Tell(result);
    if (onReload) onReload(result);
    return result;
}

void LiveReload::Tell(const Result& result) {
    if (result.problems.empty()) {
        DataProblemPanel::Hide();
        GameTool::ShowGameTip(fmt::format("Reloaded: {} changed file(s)", result.changed.size()));
        return;
    }
    std::vector<std::string> lines;
    for (auto& p : result.problems) lines.push_back(eng::Log::Printable(p.Text()));
    DataProblemPanel::Show(fmt::format("The change was not taken: {} problem(s). The race plays on with the data "
                                       "it had. Tap to close.",
                                       result.problems.size()),
                           lines);
}

void LiveReload::RebuildRace() {
    GameControl* control = GameControl::inst();
    if (!control) return;
    eng::GameObject* camera = eng::SceneManager::Main().FindRoot(GameControl::MAIN_CAMERA_NAME);
    std::optional<glm::vec3> cameraAt;
    // A copy of the position, since the rebuild may move the camera; the pointer itself is used
    // again afterwards, so the camera object has to survive the rebuild.
    if (camera) cameraAt = camera->GetTransform().Position();
    // Through the race screen when it is up, so its buttons and offers match the new race.
    if (auto* screen = dynamic_cast<GameMainWindow*>(WindowManager::GetWindow(WindowId::KORVEL)))
        screen->RebuildRace();
    else
        control->ResetGame();
    if (camera && cameraAt) camera->GetTransform().SetPosition(*cameraAt);
}
