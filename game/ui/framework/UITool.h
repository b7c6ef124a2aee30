#pragma once
// Loads UI packages by name from "UI/", on a later UI tick, with one waiting list per
// package in progress; persistent packages survive RemoveAllPackage.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/app/Delegate.h"

class UITool {
public:
    using Callback = Delegate<void()>;
    using UseBandleMode = std::function<bool(const std::string& packageName)>;
    // Calls `done` with the bundle's own name once it has arrived.
    using LoadBandle = std::function<void(const std::string& packageName, std::function<void(const std::string&)> done)>;

    static constexpr const char* UI_DIR = "UI/";

    static void LoadUIPackage(const std::string& packageName, bool needDisposeWhenRestart);
    static void LoadUIPackage(const std::string& packageName, const Callback& onComplete, bool needDisposeWhenRestart,
                              const std::string& dirOffset);
    static void RemovePackage(const std::string& packageName);
    static void RemoveAllPackage();
    static void Init4ABMode(UseBandleMode useBandleMode, LoadBandle loadBandle);

    static bool IsLoaded(const std::string& packageName);
    static bool IsPersistent(const std::string& packageName);
    static bool IsLoading(const std::string& packageName);
    static void ResetInstance();

private:
    static void AddFromPath(const std::string& packageName, const std::string& path);
    static void OnPackAdded(const std::string& packageName);

    static std::vector<std::string> _lstPackAdded;
    static std::vector<std::string> _lstPackPersistence;
    static std::map<std::string, std::vector<Callback>> _dicLoadingCallBack;
    static UseBandleMode _calleeUseBandleMode;
    static LoadBandle _calleeLoadBandle;
};
