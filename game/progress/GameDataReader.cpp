/*
 * Turns the JSON text of a table into typed records and carries on past bad rows, so one mistake
 * costs a row and not the table. ReadList and ReadMap get the parsed document from LoadTable,
 * check its outer shape and hand row after row to ReadRecord. That wraps the row in a FieldReader
 * and calls the Fields overload for the record type, which names the JSON keys and their limits.
 * Failures on the way end in Report. An empty optional means the table as a whole could not be
 * used; a table whose rows were all refused still comes back, with no rows in it.
 */
#include "game/progress/GameDataReader.h"

#include <algorithm>
#include <limits>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/JsonNumber.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/TextAsset.h"
#include "game/progress/AiChangeData.h"
#include "game/progress/AiSpeedData.h"
#include "game/progress/CoinRewardData.h"
#include "game/progress/GameResData.h"
#include "game/progress/LevelData.h"
#include "game/progress/RandRoadData.h"
#include "game/progress/SkinData.h"
#include "game/progress/SkinGetInfo.h"
#include "game/progress/SpeedUpgradeData.h"
#include "game/app/AssetManager.h"

using nlohmann::json;

// Leaves out the parts that are empty. With where bundle/aiSpeedData, row [2] and key incSpeedVal
// the text starts: bundle/aiSpeedData row [2] key "incSpeedVal": and the reason follows.
std::string DataProblem::Text() const {
    std::string out = where;
    if (!row.empty()) out += " row " + row;
    if (!key.empty()) out += " key \"" + key + "\"";
    return out + ": " + reason;
}

namespace {

// A text is quoted, so a number too large to read shows as "1e400 (out of range)".
std::string JsonTypeName(const json& v) {
    // Integers are tested first because is_number is true for them as well.
    if (v.is_number_integer()) return "an integer";
    if (v.is_number()) return "a number";
    if (v.is_string()) {
        const auto& text = v.get_ref<const std::string&>();
        // Counted in bytes; a longer text is cut here so that one bad value cannot flood the log.
        constexpr size_t kShown = 40;
        return "the text \"" + (text.size() > kShown ? text.substr(0, kShown) + "..." : text) + "\"";
    }
    return v.type_name();
}

// Reads the fields of one record; the first field of the wrong type fails the row.
class FieldReader {
public:
    // Keeps references to all four arguments, so it must not outlive them. ReadRecord builds one
    // on the stack for a single row.
    FieldReader(const json& object, GameDataReader& reader, const std::string& where, const std::string& row)
        : _object(object), _reader(reader), _where(where), _row(row) {}

    // A missing key leaves the field alone and counts as success. The type is tested before the
    // range, so the report can tell a wrong type from a number that does not fit. The field is
    // assigned last, which means a refused value leaves it unchanged.
    FieldReader& Int(const char* key, int& field, int min = std::numeric_limits<int>::min(),
                     int max = std::numeric_limits<int>::max()) {
        if (auto* v = Find(key)) {
            if (!eng::JsonNumber::IsInteger(*v))
                return Fail(key, "expected an integer, found " + JsonTypeName(*v));
            std::string why;
            auto value = eng::JsonNumber::ToInt(*v, &why, min, max);
            if (!value) return Fail(key, why);
            field = *value;
        }
        return *this;
    }
    // Passes the field's current value through Int, so a missing key keeps the default. The value
    // is cast back only while the row is still good.
    template <typename E>
    FieldReader& Enum(const char* key, E& field) {
        int raw = static_cast<int>(field);
        Int(key, raw);
        if (_ok) field = static_cast<E>(raw);
        return *this;
    }
    FieldReader& Float(const char* key, float& field) {
        if (auto* v = Find(key)) {
            // Whole numbers pass too: both 1 and 1.0 can fill a float field.
            if (!v->is_number()) return Fail(key, "expected a number, found " + JsonTypeName(*v));
            std::string why;
            auto value = eng::JsonNumber::ToFloat(*v, &why);
            if (!value) return Fail(key, why);
            field = *value;
        }
        return *this;
    }
    FieldReader& String(const char* key, std::string& field) {
        if (auto* v = Find(key)) {
            if (!v->is_string()) return Fail(key, "expected a string, found " + JsonTypeName(*v));
            const auto& text = v->get_ref<const std::string&>();
            // The limit counts bytes, not characters: 16384 bytes pass, 16385 fail the row.
            if (text.size() > GameDataReader::MAX_STRING_LENGTH)
                return Fail(key, "a text of " + std::to_string(text.size()) + " bytes is longer than the " +
                                     std::to_string(GameDataReader::MAX_STRING_LENGTH) + " a table holds");
            field = text;
        }
        return *this;
    }
    // Segment descriptors, "3,12+2,1#0": one segment each.
    FieldReader& Descriptors(const char* key, std::string& field) {
        String(key, field);
        // Commas separate segments, so the count is commas plus one: "3,12+2,1#0" has two commas
        // and three segments. An empty or missing text counts as one.
        const auto segments = std::count(field.begin(), field.end(), ',') + 1;
        // _ok is tested so that a text String has already refused is not reported twice. The field
        // is filled by now even if the limit fails; the caller has to drop the record.
        if (_ok && segments > LevelData::MAX_SEGMENTS)
            return Fail(key, std::to_string(segments) + " segments are more than the " +
                                 std::to_string(LevelData::MAX_SEGMENTS) + " a track holds");
        return *this;
    }
    bool Ok() const { return _ok; }

private:
    // Returns null both for an absent key and once the row has failed, so the readers above need a
    // single test. A key whose value is JSON null does count as present and then fails the type
    // check.
    const json* Find(const char* key) {
        if (!_ok) return nullptr;
        auto it = _object.find(key);
        return it == _object.end() ? nullptr : &*it;
    }
    // Clearing _ok turns the rest of the chain into no-ops, so a row gives at most one report, for
    // the first bad key in the order its Fields overload reads them.
    FieldReader& Fail(const char* key, std::string reason) {
        _ok = false;
        _reader.Report({_where, _row, key, std::move(reason) + "; row skipped"});
        return *this;
    }

    const json& _object;
    GameDataReader& _reader;
    const std::string& _where;
    const std::string& _row;
    bool _ok = true;
};

// A negative randCnt, or one above MAX_RAND_CNT, fails the row instead of being clamped.
bool Fields(FieldReader& r, LevelData& d) {
    return r.Int("level", d.level)
        .Int("randCnt", d.randCnt, 0, LevelData::MAX_RAND_CNT)
        .String("playerInfo", d.playerInfo)
        .String("randWeight", d.randWeight)
        .Descriptors("roadInfo", d.roadInfo)
        .Enum("materialId", d.materialId)
        .Ok();
}
bool Fields(FieldReader& r, RandRoadData& d) {
    return r.Enum("playerType", d.playerType)
        .Descriptors("roadInfo", d.roadInfo)
        .Int("randWeight", d.randWeight, 0, LevelData::MAX_WEIGHT)
        .Ok();
}
// The two coin bounds are not compared here. A row whose maximum is not above its minimum is kept,
// and KorvelModel::GetCurLevelRandRewardCoin then pays the minimum.
bool Fields(FieldReader& r, CoinRewardData& d) {
    return r.Int("minLevel", d.minLevel)
        .Int("maxLevel", d.maxLevel)
        .Int("rewardMinCoin", d.rewardMinCoin)
        .Int("rewardMaxCoin", d.rewardMaxCoin)
        .Ok();
}
bool Fields(FieldReader& r, SpeedUpgradeData& d) {
    return r.Enum("playerType", d.playerType)
        .Int("playerLevel", d.playerLevel)
        .Int("needLevel", d.needLevel)
        .Int("needCoin", d.needCoin)
        .Float("incSpeed", d.incSpeed)
        .Ok();
}
bool Fields(FieldReader& r, SkinData& d) {
    return r.Enum("playerType", d.playerType).Enum("skinType", d.skinType).Int("getPriority", d.getPriority).Ok();
}
bool Fields(FieldReader& r, AiChangeData& d) {
    return r.Int("minLevel", d.minLevel)
        .Int("maxLevel", d.maxLevel)
        .Int("earlyRate", d.earlyRate)
        .Int("metaRate", d.metaRate)
        .Int("laterRate", d.laterRate)
        .Ok();
}
bool Fields(FieldReader& r, AiSpeedData& d) {
    return r.Int("minLevel", d.minLevel)
        .Int("maxLevel", d.maxLevel)
        .Int("incSpeedWeight", d.incSpeedWeight)
        .Float("incSpeedVal", d.incSpeedVal)
        .Ok();
}
bool Fields(FieldReader& r, GameResData& d) { return r.String("resId", d.resId).String("resName", d.resName).Ok(); }
bool Fields(FieldReader& r, SkinGetInfo& d) {
    return r.Int("curGetPriority", d.curGetPriority).Int("getCnt", d.getCnt).Ok();
}

} // namespace

// Logs first, because the push moves the problem away. Without a list the log is the only trace.
void GameDataReader::Report(DataProblem problem) {
    eng::Log::Error("@GameDataReader " + problem.Text());
    if (_problems) _problems->push_back(std::move(problem));
}

// The name in `where` serves the report alone, so text from any source can be parsed, not just a
// table asset.
std::optional<json> GameDataReader::Parse(const std::string& where, const std::string& text) {
    std::string error;
    auto doc = eng::JsonText::Parse(text, &error);
    if (!doc) Report({where, "", "", "not valid JSON at " + error});
    return doc;
}

// A missing asset and unreadable text both give nothing; the reports differ, and Parse makes the
// second one.
std::optional<json> GameDataReader::LoadTable(const std::string& path) {
    auto asset = AssetManager::Load<eng::TextAsset>(path);
    if (!asset) {
        Report({path, "", "", "table is missing"});
        return std::nullopt;
    }
    return Parse(path, asset->text);
}

// Overload resolution on R picks the matching Fields. When this returns false, `out` may already
// hold the fields read before the bad one, so callers must discard it, as ReadList and ReadMap do.
template <typename R>
bool GameDataReader::ReadRecord(const json& object, const std::string& where, const std::string& row, R& out) {
    if (!object.is_object()) {
        Report({where, row, "", "expected an object, found " + JsonTypeName(object) + "; row skipped"});
        return false;
    }
    FieldReader reader(object, *this, where, row);
    return Fields(reader, out);
}

template <typename R>
std::optional<std::vector<R>> GameDataReader::ReadList(const std::string& path) {
    auto doc = LoadTable(path);
    if (!doc) return std::nullopt;
    if (!doc->is_array()) {
        Report({path, "", "", "expected an array of rows, found " + JsonTypeName(*doc)});
        return std::nullopt;
    }
    std::vector<R> rows;
    rows.reserve(doc->size());
    for (size_t i = 0; i < doc->size(); ++i) {
        R record{};
        // The index in a report is the position in the file, not in the result. If row 1 of three
        // is skipped, the file's row 2 ends up at index 1 of the returned vector.
        if (ReadRecord((*doc)[i], path, "[" + std::to_string(i) + "]", record)) rows.push_back(std::move(record));
    }
    return rows;
}

// Works as ReadList does, but over a JSON object. The member name, put in quotes, identifies the
// row in reports and becomes the key in the result.
template <typename R>
std::optional<std::map<std::string, R>> GameDataReader::ReadMap(const std::string& path) {
    auto doc = LoadTable(path);
    if (!doc) return std::nullopt;
    if (!doc->is_object()) {
        Report({path, "", "", "expected an object of rows, found " + JsonTypeName(*doc)});
        return std::nullopt;
    }
    std::map<std::string, R> rows;
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        R record{};
        if (ReadRecord(it.value(), path, "\"" + it.key() + "\"", record)) rows.emplace(it.key(), std::move(record));
    }
    return rows;
}

// The template bodies are in this source file, so other files can link only to the instantiations
// below. A new record type needs a Fields overload above and a line here. ReadRecord is listed for
// SkinGetInfo because that record is read directly; the others reach it through ReadList or
// ReadMap.
template std::optional<std::vector<CoinRewardData>> GameDataReader::ReadList(const std::string&);
template std::optional<std::vector<SpeedUpgradeData>> GameDataReader::ReadList(const std::string&);
template std::optional<std::vector<RandRoadData>> GameDataReader::ReadList(const std::string&);
template std::optional<std::vector<AiChangeData>> GameDataReader::ReadList(const std::string&);
template std::optional<std::vector<AiSpeedData>> GameDataReader::ReadList(const std::string&);
template std::optional<std::map<std::string, SkinData>> GameDataReader::ReadMap(const std::string&);
template std::optional<std::map<std::string, LevelData>> GameDataReader::ReadMap(const std::string&);
template std::optional<std::map<std::string, GameResData>> GameDataReader::ReadMap(const std::string&);
template bool GameDataReader::ReadRecord(const json&, const std::string&, const std::string&, SkinGetInfo&);
