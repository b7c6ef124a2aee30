/*
 * Puts several service helpers behind one instance built on first use: locale, screen cutout,
 * ignored event names, tracking permission and install referrer. The plain queries forward to the
 * helpers and keep no state; the ignore set is what the instance itself holds. The permission and
 * referrer answers come back later and are passed on as ThirdEvent events, so callers listen there
 * instead of waiting for a return value.
 */
#include "game/services/CommonManager.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "game/services/GoogleIntallReferrer.h"
#include "game/services/ThirdEvent.h"
#include "game/services/ThirdSDK.h"
#include "game/services/ThirdScreenAdaptUtil.h"
#include "game/services/plugins/LocaleHelper.h"

std::unique_ptr<CommonManager> CommonManager::_inst;

CommonManager& CommonManager::inst() {
    if (!_inst) {
        eng::ProcessReset::Register(&CommonManager::ResetInstance);
        _inst.reset(new CommonManager());
    }
    return *_inst;
}

void CommonManager::ResetInstance() {
    _inst.reset();
}

CommonManager::~CommonManager() {
    // The listener is bound to this object, so it must be gone before the object is. When Existing
    // gives null there is nothing to remove it from.
    if (auto* events = ThirdEvent::Existing())
        events->RemoveListener(THIRD_EVENT_TYPE::TET_IDFA_PERMISSION_REQ_INTERNAL_COMPLETE,
                               Listener::Bind(this, &CommonManager::OnIdfaPermissionInternal));
}

std::string CommonManager::GetCurCountryCode() const {
    return LocaleHelper::countryCode();
}

// The language is a fallback only, compared as a whole: "pt" gives "BR", but a longer tag such as
// "pt-PT" matches nothing and gives an empty string.
std::string CommonManager::GetCurFixedCountryCode() const {
    std::string country = GetCurCountryCode();
    if (!country.empty()) return country;
    const std::string language = LocaleHelper::systemLanguage();
    if (language == "zh" || language == "zh-Hans") return "CN";
    if (language == "zh-Hant") return "TW";
    if (language == "ko") return "KR";
    if (language == "pt") return "BR";
    if (language == "ru") return "RU";
    return {};
}

void CommonManager::SetIgnoreEvent(const std::string& ignoreStr) {
    constexpr const char* kSpace = " \t\r\n";
    size_t begin = 0;
    int empty = 0;
    // The "<=" lets the text after the last comma count as an item, even when empty. For "a,,b"
    // the parts are "a", "" and "b", so two names are added and one is counted as empty; begin
    // then becomes 5, past the size of 4, and the loop ends.
    while (begin <= ignoreStr.size()) {
        const size_t end = std::min(ignoreStr.find(',', begin), ignoreStr.size());
        const std::string part = ignoreStr.substr(begin, end - begin);
        const size_t first = part.find_first_not_of(kSpace);
        if (first == std::string::npos)
            ++empty;
        else
            _ignoreEventDict.insert(part.substr(first, part.find_last_not_of(kSpace) - first + 1));
        begin = end + 1;
    }
    // An empty list is no list; empty items in a list are the operators' slip.
    if (empty > 0 && ignoreStr.find_first_not_of(kSpace) != std::string::npos)
        eng::Log::Warning("@CommonManager->SetIgnoreEvent remote \"Ignore_Event\" has " +
                          std::to_string(empty) +
                          " empty name(s); skipped, the other names are ignored as listed");
}

int CommonManager::GetStandDpi() const {
    return ThirdScreenAdaptUtil::StandDpi;
}

bool CommonManager::HasCutoutInScreen() const {
    return ThirdScreenAdaptUtil::HasCutoutInScreen();
}

int CommonManager::GetCutoutSize() const {
    return ThirdScreenAdaptUtil::CutoutSize();
}

bool CommonManager::HasBangs() const {
    return ThirdScreenAdaptUtil::hasBangs;
}

void CommonManager::RequestIDFAPermission() {
    ThirdEvent::inst().AddListener(THIRD_EVENT_TYPE::TET_IDFA_PERMISSION_REQ_INTERNAL_COMPLETE,
                                   Listener::Bind(this, &CommonManager::OnIdfaPermissionInternal));
}

void CommonManager::OnIdfaPermissionInternal(const std::any& isPermission) {
    // The pointer form of any_cast gives null for a value of another type instead of throwing, so
    // anything but a bool true counts as refused.
    const bool* permitted = std::any_cast<bool>(&isPermission);
    const bool flag = permitted && *permitted;
    // Set before the event goes out, so listeners of the completion event run with the permission
    // already passed to ThirdSDK.
    ThirdSDK::inst().SetTrackingPermission(flag);
    ThirdEvent::inst().SendEvent(THIRD_EVENT_TYPE::TET_IDFA_PERMISSION_REQ_COMPLETE, flag);
}

void CommonManager::GetGoogleInstallReferrerInfo() {
    // Captures nothing, so the answer does not depend on this instance still being alive.
    GoogleIntallReferrer::GetGoogleInstallReferrerInfo([](const std::map<std::string, std::string>& data) {
        ThirdEvent::inst().SendEvent(THIRD_EVENT_TYPE::TET_GOOGLE_INSTALL_REFERRER, ThirdEventTable(data));
    });
}
