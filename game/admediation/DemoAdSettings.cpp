/*
 * Finds the settings file and reads it over the defaults, so the caller gets usable settings
 * whatever the file holds. Values are first read by key, then checked against their ranges, and
 * keys that match no setting are logged last. A problem with one key leaves the others in force.
 */
#include "game/admediation/DemoAdSettings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/admediation/AdJsonFields.h"

namespace fs = std::filesystem;
using nlohmann::json;

fs::path DemoAdSettings::DefaultPath() {
    // A variable that is set but empty counts as unset, so it cannot produce a path relative to
    // the working directory.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return fs::path(xdg) / "korvel" / FILE_NAME;
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".config" / "korvel" / FILE_NAME;
    return {};
}

DemoAdSettings DemoAdSettings::Load(const fs::path& path) {
    DemoAdSettings settings;
    std::error_code error;
    // A missing file is normal and gives the defaults without a warning. The error code overload
    // keeps a failed lookup from throwing.
    if (path.empty() || !fs::exists(path, error)) return settings;
    const std::string where = "@DemoAdSettings " + path.string();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, malformed text yields a discarded value, which the next test
    // catches along with an unopened file and a document that is not an object.
    json doc = json::parse(text.str(), nullptr, false);
    if (!in || doc.is_discarded() || !doc.is_object()) {
        eng::Log::Warning(where + " is not a JSON object; the demo network keeps its defaults");
        return settings;
    }
    auto report = [&](const std::string& key, const std::string& reason) {
        eng::Log::Warning(where + " key \"" + key + "\": " + reason);
    };
    // The file is read into a copy so that settings still holds the defaults for the range checks
    // to fall back on.
    DemoAdSettings read = settings;
    AdJsonFields fields(doc, report);
    fields.Number("latencySec", read.latencySec)
        .Number("fillRate", read.fillRate)
        .Flag("failAll", read.failAll)
        .Text("noFillMessage", read.noFillMessage)
        .Text("errorMessage", read.errorMessage)
        .Number("interstitialCountdownSec", read.interstitialCountdownSec)
        .Number("videoCountdownSec", read.videoCountdownSec)
        .Number("bannerPaidUsd", read.bannerPaidUsd)
        .Number("interstitialPaidUsd", read.interstitialPaidUsd)
        .Number("videoPaidUsd", read.videoPaidUsd);
    // Out of range keeps the default rather than a clamp the author did not ask for.
    auto keep = [&](const char* key, auto& value, auto fallback, bool ok, const char* range) {
        // A fillRate of 1.5, for example, fails its check, is logged with that value and goes back
        // to 0.9, while a latencySec of 3 in the same file stays.
        if (ok) return;
        report(key, json(value).dump() + " is not " + range + "; left at its default");
        value = fallback;
    };
    auto notNegative = [&](const char* key, auto& value, auto fallback) {
        keep(key, value, fallback, value >= 0, "0 or more");
    };
    keep("fillRate", read.fillRate, settings.fillRate, read.fillRate >= 0 && read.fillRate <= 1, "within 0 to 1");
    notNegative("latencySec", read.latencySec, settings.latencySec);
    notNegative("interstitialCountdownSec", read.interstitialCountdownSec, settings.interstitialCountdownSec);
    notNegative("videoCountdownSec", read.videoCountdownSec, settings.videoCountdownSec);
    notNegative("bannerPaidUsd", read.bannerPaidUsd, settings.bannerPaidUsd);
    notNegative("interstitialPaidUsd", read.interstitialPaidUsd, settings.interstitialPaidUsd);
    notNegative("videoPaidUsd", read.videoPaidUsd, settings.videoPaidUsd);
    // Comes after the reads above, so a misspelt key shows up in the log instead of being silently
    // without effect.
    for (auto& key : fields.Unread()) report(key, "is no setting of the demo network; ignored");
    return read;
}
