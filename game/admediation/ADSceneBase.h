#pragma once
// A placement ("scene" to the layer): loads its groups by their references and shows
// through the first group that has an ad ready and is not in cool-down. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/admediation/AdSceneInfo.h"

class ADGroup;

class ADSceneBase : public std::enable_shared_from_this<ADSceneBase> {
public:
    using InterstitialClose = std::function<void()>;
    using VideoClose = std::function<void(bool isReward)>;

    explicit ADSceneBase(AdSceneInfo info) : _info(std::move(info)) {}

    static std::shared_ptr<ADSceneBase> Find(const std::string& code);
    // False, and nothing changes, when a placement with that code is registered already:
    // the registry outlives deployments.
    static bool Register(std::shared_ptr<ADSceneBase> scene);
    static void ResetInstance();

    const std::string& Code() const { return _info.code; }
    const AdSceneInfo& Info() const { return _info; }

    void Load();
    // The first referenced group that has an available unit and is not in cool-down;
    // daily counts play no part here.
    std::shared_ptr<ADGroup> GetSuitableGroup() const;
    bool IsAvaiable() const { return GetSuitableGroup() != nullptr; }
    // With nothing to show an interstitial's callback is dropped and a video's called with
    // false at once; the callbacks of a show in progress stay as they are.
    void Show(InterstitialClose close);
    void Show(VideoClose videoClose);
    void ShowBanner();
    void HideBanner();

    // How often the placement showed through `group` ("{scene}_{group}" of the counter hook).
    int DailyCount(const std::string& group) const;

    InterstitialClose calleeClose;
    VideoClose calleeVideoClose;

private:
    void ShowThrough(ADGroup& group);
    void OnGroupClose(bool isReward);

    AdSceneInfo _info;
};
