#pragma once
// Device information for the services and the game (country, cutout, DPI), the analytics
// ignore list, the tracking-permission flow and the install-referrer query.
#include <any>
#include <memory>
#include <set>
#include <string>

class CommonManager {
public:
    static constexpr int BANGS_HEIGHT = 60;

    static CommonManager& inst();
    static void ResetInstance();
    ~CommonManager();

    // The locale plug-in's country code; empty when it has none.
    std::string GetCurCountryCode() const;
    // As above, else one derived from the system language (Chinese "CN", Traditional Chinese
    // "TW", Korean "KR", Portuguese "BR", Russian "RU"), else empty.
    std::string GetCurFixedCountryCode() const;

    // Adds every name of the comma-separated list; the set only grows. Spaces around a name
    // are not part of it, and empty names are skipped.
    void SetIgnoreEvent(const std::string& ignoreStr);
    bool IsIgnoreEvent(const std::string& eventName) const { return _ignoreEventDict.count(eventName) > 0; }

    int GetStandDpi() const;
    bool HasCutoutInScreen() const;
    int GetCutoutSize() const;
    bool HasBangs() const;
    int GetBangsHeight() const { return HasBangs() ? BANGS_HEIGHT : 0; }

    // Waits for the platform's answer, which this platform never gives.
    void RequestIDFAPermission();
    // The answer arrives as TET_GOOGLE_INSTALL_REFERRER.
    void GetGoogleInstallReferrerInfo();

private:
    CommonManager() = default;
    void OnIdfaPermissionInternal(const std::any& isPermission);
    static std::unique_ptr<CommonManager> _inst;

    std::set<std::string> _ignoreEventDict;
};
