#pragma once
// Reads the ad configuration, which comes from outside (the remote "Ad_Cfg_V5" or the
// shipped "cfg/AdCfg"). Every problem is logged as a warning naming the document, the
// record and the field, and collected; the bad part is left out and the rest is kept:
//   - a field of the wrong type drops its record (a top-level field only itself);
//   - an unknown network or format, or a negative cool-down, drops its unit or group;
//   - a unit or group code that names nothing that deploys drops the reference;
//   - a policy that is not NONE, SEQUENCE or DAILY_CNT_LIMIT drops the reference;
//   - a second unit, group or placement with the same code is dropped, the first stays.
// Text that is not a JSON object gives nothing at all.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/admediation/AdCfg.h"
#include "game/admediation/AdJsonFields.h"

struct AdCfgProblem {
    std::string row;  // "units[3] \"u_video_a\""; empty for the document itself
    std::string key;  // "groups[0].group"; empty for the whole record
    std::string reason;
    std::string Text() const;
};

class AdCfgReader {
public:
    // `where` names the document in messages.
    explicit AdCfgReader(std::string where) : _where(std::move(where)) {}

    std::optional<AdCfg> Read(const std::string& text);
    const std::vector<AdCfgProblem>& Problems() const { return _problems; }

    // The data check of a shipped document by resource path: every problem, including
    // a missing file.
    static std::vector<AdCfgProblem> Check(const std::string& path);

private:
    void Report(const std::string& row, const std::string& key, const std::string& reason);
    // Calls read(record, report) for each record of the list, with a report that names
    // the record.
    template <typename Fn> void EachRecord(const nlohmann::json* list, const char* name, Fn read);
    void ReadUnits(const nlohmann::json* list, AdCfg& cfg);
    void ReadGroups(const nlohmann::json* list, AdCfg& cfg);
    void ReadScenes(const nlohmann::json* list, AdCfg& cfg);
    std::vector<AdGroupBrief> ReadRefs(const nlohmann::json* list, const AdJsonFields::Report& report,
                                       const std::string& key, const AdCfg& cfg);

    std::string _where;
    std::vector<AdCfgProblem> _problems;
};
