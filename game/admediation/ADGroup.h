#pragma once
// An ordered list of units with one cool-down. It loads one unit at a time, moving down
// its list when one fails (the waterfall), and shows through its first available unit.
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/admediation/AdGroupRawData.h"

class ADUnitBase;

class ADGroup : public std::enable_shared_from_this<ADGroup> {
public:
    explicit ADGroup(AdGroupRawData info) : _info(std::move(info)) {}
    virtual ~ADGroup() = default;

    // A group of the units `info` names that are built (a BannerGroup when one is a
    // banner), with its handlers on each unit and its cool-down recorded.
    static std::shared_ptr<ADGroup> Build(const AdGroupRawData& info);
    static std::shared_ptr<ADGroup> Find(const std::string& code);
    static void Register(std::shared_ptr<ADGroup> group);
    static void ClearRegistry();
    static void ResetInstance();

    const std::string& Code() const { return _info.code; }
    const AdGroupRawData& Info() const { return _info; }
    const std::vector<std::shared_ptr<ADUnitBase>>& Units() const { return _lstUnits; }

    void Load();
    std::shared_ptr<ADUnitBase> FirstAvailableUnit() const;
    bool HasAvailableUnit() const { return FirstAvailableUnit() != nullptr; }
    bool IsInCD() const;
    // Shows through the first available unit for placement `scene`; false when none is.
    bool Show(const std::string& scene);

    virtual void OnUnitFailed(ADUnitBase& unit);
    void OnUnitClose(ADUnitBase& unit);

    // The placement's close handler while a show through this group is in progress.
    std::function<void(bool isReward)> calleeClose;
    std::function<void(const std::string& groupCode)> calleeFailed;

protected:
    bool IsSubscribed(const ADUnitBase& unit) const;
    void RequestUnit(ADUnitBase& unit);

    AdGroupRawData _info;
    std::vector<std::shared_ptr<ADUnitBase>> _lstUnits;
};
