/*
 * Turns the configuration text into an AdCfg and leaves out what cannot be used, record by record.
 * Units are read first, then groups, then placements, and each stage accepts only names that an
 * earlier stage kept, so a dropped unit also disappears from the groups that list it. Every
 * complaint goes through Report, which logs it and adds it to the reader's list. Check runs the
 * same reading over a resource file just to collect those complaints.
 */
#include "game/admediation/AdCfgReader.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/Resources.h"
#include "game/admediation/AdJsonFields.h"

using nlohmann::json;

// Row `units[3] "u_a"`, key `reqcd` and reason `bad` give `units[3] "u_a" key "reqcd": bad`. For a
// top-level field the row is empty and the text starts with the key; with both empty the reason
// stands alone.
std::string AdCfgProblem::Text() const {
    std::string out = row;
    if (!key.empty()) out += (out.empty() ? "" : " ") + ("key \"" + key + "\"");
    return (out.empty() ? "" : out + ": ") + reason;
}

namespace {

// "units[3] \"u_video_a\"": the index finds it in the file, the code in the game's logs.
std::string Row(const char* list, size_t index, const json& record) {
    std::string row = std::string(list) + "[" + std::to_string(index) + "]";
    // A record that is no object, or whose code is no string, is named by its index alone.
    if (record.is_object()) {
        auto code = record.find("code");
        if (code != record.end() && code->is_string()) row += " \"" + code->get<std::string>() + "\"";
    }
    return row;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Searches the records accepted so far. It serves both to find duplicates and to check references,
// so a skipped record neither blocks a later one with its code nor satisfies a reference.
template <typename R> bool HasCode(const std::vector<R>& records, const std::string& code) {
    return std::any_of(records.begin(), records.end(), [&](const R& r) { return r.code == code; });
}

} // namespace

void AdCfgReader::Report(const std::string& row, const std::string& key, const std::string& reason) {
    AdCfgProblem problem{row, key, reason};
    // Logged before the move below, which empties `problem`.
    eng::Log::Warning("@AdCfgReader " + _where + " " + problem.Text());
    _problems.push_back(std::move(problem));
}

// Gives nothing only when the text does not parse or its top level is no object. Anything less
// serious is reported and still yields a configuration, possibly with empty lists.
std::optional<AdCfg> AdCfgReader::Read(const std::string& text) {
    // The remote value is outside text: a number no double holds must not escape as an
    // exception, and is read as a value of the wrong type that drops only its record.
    std::string error;
    auto parsed = eng::JsonText::Parse(text, &error);
    if (!parsed) {
        Report("", "", "not valid JSON at " + error + "; nothing deploys");
        return std::nullopt;
    }
    const json& doc = *parsed;
    if (!doc.is_object()) {
        Report("", "", "expected an object, found " + AdJsonFields::TypeName(doc) + "; nothing deploys");
        return std::nullopt;
    }
    AdCfg cfg;
    // The row is left empty because these fields belong to the document itself. Ok() is not asked
    // for them, so a bad one does not stop the reading.
    AdJsonFields top(doc, [this](const std::string& key, const std::string& reason) { Report("", key, reason); });
    top.Text("admobApp", cfg.admobApp)
        .Text("adcolonyApp", cfg.adcolonyApp)
        .Text("mintegralApp", cfg.mintegralApp)
        .Text("chartboostApp", cfg.chartboostApp)
        .Text("baiduApp", cfg.baiduApp)
        .Text("wmadApp", cfg.wmadApp)
        .Text("ironApp", cfg.ironApp)
        .Text("applovinApp", cfg.applovinApp)
        .Text("huaweiApp", cfg.huaweiApp)
        .Text("toponApp", cfg.toponApp)
        .Text("taurusApp", cfg.taurusApp)
        .Text("maxApplovinApp", cfg.maxApplovinApp)
        .Text("engineadsApp", cfg.engineadsApp)
        .Number("unitStandLoadSec", cfg.unitStandLoadSec)
        .Number("fbBannerAutoRefreshSec", cfg.fbBannerAutoRefreshSec);
    // Groups name units and placements name groups, so they are read in that order.
    ReadUnits(top.Array("units"), cfg);
    ReadGroups(top.Array("groups"), cfg);
    ReadScenes(top.Array("scenes"), cfg);
    return cfg;
}

// A null list counts as empty. The reporter handed to `read` refers to the local `row`, so it must
// not be kept beyond that call.
template <typename Fn> void AdCfgReader::EachRecord(const json* list, const char* name, Fn read) {
    for (size_t i = 0; list && i < list->size(); ++i) {
        const json& record = (*list)[i];
        const std::string row = Row(name, i, record);
        read(record, [&](const std::string& key, const std::string& reason) { Report(row, key, reason); });
    }
}

void AdCfgReader::ReadUnits(const json* list, AdCfg& cfg) {
    EachRecord(list, "units", [&](const json& record, const AdJsonFields::Report& report) {
        AdUnitRawData u;
        // The fields object has the reporter and the "unit skipped" ending, so the early return
        // adds no message of its own.
        if (!AdJsonFields(record, report, "", "unit skipped")
                 .Text("code", u.code)
                 .Text("unit", u.unit)
                 .Text("platform", u.platform)
                 .Text("format", u.format)
                 .Number("reqcd", u.reqcd)
                 .Number("delay", u.delay)
                 .Number("delayRatio", u.delayRatio)
                 .Int("weight", u.weight)
                 .Ok())
            return;
        // The chain gives at most one reason per unit, and only a unit that passes all four checks
        // is added. A `reqcd` of 0 is accepted and means the unit can be requested again right
        // after an error.
        if (!AdChannelFromPlatform(u.platform)) report("platform", Quoted(u.platform) + " is no network; unit skipped");
        else if (!AdTypeFromFormat(u.format)) report("format", Quoted(u.format) + " is no ad format; unit skipped");
        else if (u.reqcd < 0) report("reqcd", "negative cool-down " + json(u.reqcd).dump() + "; unit skipped");
        else if (HasCode(cfg.units, u.code)) report("code", "unit " + Quoted(u.code) + " is defined twice; the first stays");
        else cfg.units.push_back(std::move(u));
    });
}

void AdCfgReader::ReadGroups(const json* list, AdCfg& cfg) {
    EachRecord(list, "groups", [&](const json& record, const AdJsonFields::Report& report) {
        AdGroupRawData g;
        AdJsonFields fields(record, report, "", "group skipped");
        fields.Text("code", g.code).Int("policy", g.policy).Int("limits", g.limits).Int("cooldown", g.cooldown);
        const json* units = fields.Array("units");
        if (!fields.Ok()) return;
        // Zero is accepted; only a negative cool-down costs the whole group.
        if (g.cooldown < 0) {
            report("cooldown", "negative cool-down " + std::to_string(g.cooldown) + "; group skipped");
            return;
        }
        if (HasCode(cfg.groups, g.code)) {
            report("code", "group " + Quoted(g.code) + " is defined twice; the first stays");
            return;
        }
        // A bad entry costs only itself. If the second of three units does not deploy, the first
        // and third stay in their order, which is the order in which the group tries them. A group
        // left with no units is still added.
        for (size_t k = 0; units && k < units->size(); ++k) {
            const std::string key = "units[" + std::to_string(k) + "]";
            AdGroupRawData::Unit ref;
            if (!AdJsonFields((*units)[k], report, key + ".", "entry skipped")
                     .Text("unit", ref.unit)
                     .Int("weight", ref.weight)
                     .Ok())
                continue;
            if (HasCode(cfg.units, ref.unit)) g.units.push_back(std::move(ref));
            else report(key + ".unit", "names no unit that deploys: " + Quoted(ref.unit) + "; entry skipped");
        }
        cfg.groups.push_back(std::move(g));
    });
}

// Serves a placement's own references and those of its country entries. `key` is the path to the
// list, so a bad policy in a country's second reference is reported at
// `countries[0].groups[1].policy`.
std::vector<AdGroupBrief> AdCfgReader::ReadRefs(const json* list, const AdJsonFields::Report& report,
                                                const std::string& key, const AdCfg& cfg) {
    std::vector<AdGroupBrief> refs;
    for (size_t k = 0; list && k < list->size(); ++k) {
        const std::string at = key + "[" + std::to_string(k) + "]";
        AdGroupBrief ref;
        // Read as a plain int, so that the range can be checked before the value becomes a
        // GROUP_POLICY.
        int policy = 0;
        if (!AdJsonFields((*list)[k], report, at + ".", "reference skipped")
                 .Text("group", ref.group)
                 .Int("policy", policy)
                 .Int("weight", ref.weight)
                 .Ok())
            continue;
        // END is the first value past the valid ones, hence `>=`.
        if (policy < static_cast<int>(GROUP_POLICY::NONE) || policy >= static_cast<int>(GROUP_POLICY::END))
            report(at + ".policy", "policy " + std::to_string(policy) +
                                       " is not 0 (NONE), 1 (SEQUENCE) or 2 (DAILY_CNT_LIMIT); reference skipped");
        else if (!HasCode(cfg.groups, ref.group))
            report(at + ".group", "names no group that deploys: " + Quoted(ref.group) + "; reference skipped");
        else {
            ref.policy = static_cast<GROUP_POLICY>(policy);
            // References keep the document's order, which decides which group a placement tries
            // first.
            refs.push_back(std::move(ref));
        }
    }
    return refs;
}

void AdCfgReader::ReadScenes(const json* list, AdCfg& cfg) {
    EachRecord(list, "scenes", [&](const json& record, const AdJsonFields::Report& report) {
        AdSceneInfo s;
        AdJsonFields fields(record, report, "", "placement skipped");
        fields.Text("code", s.code).Text("subType", s.subType).Int("interval", s.interval);
        const json* groups = fields.Array("groups");
        const json* countries = fields.Array("countries");
        if (!fields.Ok()) return;
        // Checked before the groups and countries are read, so a duplicate placement gives one
        // message and none about its contents.
        if (HasCode(cfg.scenes, s.code)) {
            report("code", "placement " + Quoted(s.code) + " is registered twice; the first stays");
            return;
        }
        s.groups = ReadRefs(groups, report, "groups", cfg);
        // A country entry that cannot be read costs only itself, and the placement stays. The
        // overrides are just stored here, not applied.
        for (size_t k = 0; countries && k < countries->size(); ++k) {
            const std::string at = "countries[" + std::to_string(k) + "]";
            AdSceneInfo::Country c;
            AdJsonFields country((*countries)[k], report, at + ".", "entry skipped");
            country.Text("code", c.code).Int("interval", c.interval);
            const json* refs = country.Array("groups");
            if (!country.Ok()) continue;
            // Checked against the same groups as the placement's own references; an entry whose
            // references are all dropped is kept with an empty list.
            c.groups = ReadRefs(refs, report, at + ".groups", cfg);
            s.countries.push_back(std::move(c));
        }
        cfg.scenes.push_back(std::move(s));
    });
}

// The configuration that was read is thrown away. A missing file is itself reported as a problem,
// so an empty result means the file was found and read without complaint.
std::vector<AdCfgProblem> AdCfgReader::Check(const std::string& path) {
    AdCfgReader reader(path);
    if (auto text = eng::Resources::LoadText(path, {".json"})) reader.Read(*text);
    else reader.Report("", "", "the ad configuration is missing");
    return reader.Problems();
}
