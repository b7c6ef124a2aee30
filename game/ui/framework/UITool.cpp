/*
 * Keeps the bookkeeping of UI package loads: which names are loaded, which are persistent, and who
 * waits for a load in progress. A request for a loaded package answers at once, one for a package
 * being loaded joins its waiting list, and any other opens a list and starts the load on the next
 * tick or through the bundle hook. Both routes end in AddFromPath, which closes the list and calls
 * the waiters whether or not the package could be added. The state is static and shared by all
 * callers.
 */
#include "game/ui/framework/UITool.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "uikit/Ticker.h"
#include "uikit/UIPackage.h"

std::vector<std::string> UITool::_lstPackAdded;
std::vector<std::string> UITool::_lstPackPersistence;
std::map<std::string, std::vector<UITool::Callback>> UITool::_dicLoadingCallBack;
UITool::UseBandleMode UITool::_calleeUseBandleMode;
UITool::LoadBandle UITool::_calleeLoadBandle;

namespace {
bool Has(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// The package file is read on the next UI tick, as a real asynchronous load would arrive.
void NextTick(std::function<void()> work) {
    // Add returns the id only after the lambda has been made, so the lambda reads it through a
    // shared int that is filled in by the time the tick comes.
    auto id = std::make_shared<int>(0);
    *id = uikit::Ticker::Add([id, work = std::move(work)](float) {
        uikit::Ticker::Remove(*id);
        work();
    });
}
} // namespace

void UITool::LoadUIPackage(const std::string& packageName, bool needDisposeWhenRestart) {
    LoadUIPackage(packageName, Callback(), needDisposeWhenRestart, "");
}

void UITool::LoadUIPackage(const std::string& packageName, const Callback& onComplete, bool needDisposeWhenRestart,
                           const std::string& dirOffset) {
    // Done before the early returns, so even a request for a loaded package can make it
    // persistent. A later request with `true` does not undo that.
    if (!needDisposeWhenRestart && !Has(_lstPackPersistence, packageName)) _lstPackPersistence.push_back(packageName);
    if (Has(_lstPackAdded, packageName)) {
        // Here the callback runs inside the call, not on a later tick, so callers must be ready
        // for both.
        if (onComplete) onComplete();
        return;
    }
    if (auto it = _dicLoadingCallBack.find(packageName); it != _dicLoadingCallBack.end()) {
        auto& waiting = it->second;
        // The same callback is queued once, however often it is requested during the load.
        if (onComplete && std::find(waiting.begin(), waiting.end(), onComplete) == waiting.end())
            waiting.push_back(onComplete);
        return;
    }
    // The entry is made even without a callback, because its presence is what marks the package as
    // loading.
    auto& waiting = _dicLoadingCallBack[packageName];
    if (onComplete) waiting.push_back(onComplete);
    if (_calleeUseBandleMode && _calleeLoadBandle && _calleeUseBandleMode(packageName)) {
        _calleeLoadBandle(packageName, [packageName](const std::string& bundleName) {
            // For "Lobby" the path becomes "Lobby_fui"; the bundle's own name is used only when
            // the package name is empty. `dirOffset` plays no part on this route.
            std::string name = packageName.empty() ? bundleName : packageName;
            AddFromPath(packageName, name + "_fui");
        });
        return;
    }
    const std::string path = std::string(UI_DIR) + dirOffset + packageName;
    NextTick([packageName, path] { AddFromPath(packageName, path); });
}

void UITool::AddFromPath(const std::string& packageName, const std::string& path) {
    if (!uikit::UIPackage::AddPackage(path)) {
        // Waiters still hear back, so a window does not stay "opening" for ever; its
        // content will be missing and say so.
        eng::Log::Error("@UITool->LoadUIPackage package " + packageName + " could not be loaded from " + path);
        // The list is taken out before the calls, so a waiter may request packages without
        // changing the vector being walked. The name is not marked as loaded, so a new request
        // tries again.
        auto waiting = std::move(_dicLoadingCallBack[packageName]);
        _dicLoadingCallBack.erase(packageName);
        for (auto& c : waiting) c();
        return;
    }
    OnPackAdded(packageName);
}

void UITool::OnPackAdded(const std::string& packageName) {
    // Marked as loaded before the waiters run, so one that requests the same package again is
    // answered at once.
    _lstPackAdded.push_back(packageName);
    auto waiting = std::move(_dicLoadingCallBack[packageName]);
    _dicLoadingCallBack.erase(packageName);
    for (auto& c : waiting) c();
}

void UITool::RemovePackage(const std::string& packageName) {
    auto it = std::find(_lstPackAdded.begin(), _lstPackAdded.end(), packageName);
    if (it == _lstPackAdded.end()) return;
    uikit::UIPackage::RemovePackage(packageName);
    _lstPackAdded.erase(it);
}

void UITool::RemoveAllPackage() {
    // A copy, because RemovePackage erases from the list that would otherwise be walked.
    auto loaded = _lstPackAdded;
    for (const std::string& name : loaded)
        if (!Has(_lstPackPersistence, name)) RemovePackage(name);
}

void UITool::Init4ABMode(UseBandleMode useBandleMode, LoadBandle loadBandle) {
    _calleeUseBandleMode = std::move(useBandleMode);
    _calleeLoadBandle = std::move(loadBandle);
}

bool UITool::IsLoaded(const std::string& packageName) { return Has(_lstPackAdded, packageName); }
bool UITool::IsPersistent(const std::string& packageName) { return Has(_lstPackPersistence, packageName); }
bool UITool::IsLoading(const std::string& packageName) { return _dicLoadingCallBack.count(packageName) > 0; }

// Its registry lives as long as the process, so it registers its reset with it.
namespace {
const bool kResetRegistered = (eng::ProcessReset::Register(&UITool::ResetInstance), true);
} // namespace

void UITool::ResetInstance() {
    _lstPackAdded.clear();
    _lstPackPersistence.clear();
    // Callbacks still waiting are dropped without being called.
    _dicLoadingCallBack.clear();
    _calleeUseBandleMode = nullptr;
    _calleeLoadBandle = nullptr;
}
