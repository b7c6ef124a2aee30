/*
 * Loads the game tables and the saved progress into one shared model, answers lookups for the
 * current level, and changes level, coins and the tutorial flag. The first inst() call runs Init,
 * which loads the tables before the saved values, since the saved speed upgrades are limited by a
 * table. Lookups return pointers or references into the loaded tables, or an empty result when a
 * table or row is absent. Changes update the member first and then the preferences store; coin
 * changes send their message last, so a listener finds the new balance in both.
 */
#include "game/progress/KorvelModel.h"

#include <climits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/app/Message.h"
#include "game/app/MsgType.h"
#include "game/progress/SavedRange.h"

using eng::PlayerPrefs;
using nlohmann::json;

std::unique_ptr<KorvelModel> KorvelModel::_inst;

KorvelModel& KorvelModel::inst() {
    if (!_inst) {
        eng::ProcessReset::Register(&KorvelModel::ResetInstance);
        // The constructor is private, which rules out make_unique. The pointer is set before Init
        // runs, so an inst() call made during Init would get this same object instead of building
        // a second one.
        _inst.reset(new KorvelModel());
        _inst->Init();
    }
    return *_inst;
}

void KorvelModel::ResetInstance() { _inst.reset(); }

// Moving from the pointer leaves it null, so the next inst() builds and loads a fresh model. The
// caller owns the one returned.
std::unique_ptr<KorvelModel> KorvelModel::TakeInstance() { return std::move(_inst); }

// Destroys whichever instance is current and takes ownership of the given one. Neither tables nor
// saved values are read again, so the model returns in the state it left.
void KorvelModel::PutInstance(std::unique_ptr<KorvelModel> model) {
    eng::ProcessReset::Register(&KorvelModel::ResetInstance);
    _inst = std::move(model);
}

// The order matters: ReadSavedProgress asks GetMaxSpeedLevel for the limit of each saved upgrade,
// and that needs the speed table.
void KorvelModel::Init() {
    LoadGameData();
    ReadSavedProgress();
}

// Each table loads on its own: one that fails becomes an empty optional and the rest still load.
// Running this again replaces the tables, so row pointers handed out earlier must not be kept
// across it.
void KorvelModel::LoadGameData() {
    // Cleared first so that a second load does not repeat the problems of the one before.
    _loadProblems.clear();
    GameDataReader reader(&_loadProblems);
    // This order is part of the contract: a table's problems are reported in it.
    _lstRewardData = reader.ReadList<CoinRewardData>("bundle/coinRewardData");
    _lstSpeedUpgradeData = reader.ReadList<SpeedUpgradeData>("bundle/speedUpgradeData");
    _dicSkinData = reader.ReadMap<SkinData>("bundle/skinData");
    _dicLevelData = reader.ReadMap<LevelData>("bundle/levelData");
    _lstRandRoadData = reader.ReadList<RandRoadData>("bundle/randRoadData");
    _lstAiChangeData = reader.ReadList<AiChangeData>("bundle/aiChangeData");
    _lstAiSpeedData = reader.ReadList<AiSpeedData>("bundle/aiSpeedData");
    _dicRoadResData = reader.ReadMap<GameResData>("bundle/roadResData");
    _dicBlockResData = reader.ReadMap<GameResData>("bundle/blockResData");
}

namespace {

// A saved JSON object, or nothing with a warning. Nothing is written back here: the
// unreadable text stays in the store until the value next changes.
std::optional<json> ReadSavedObject(const char* key) {
    if (!PlayerPrefs::HasKey(key)) return std::nullopt;
    if (PlayerPrefs::KindOf(key) != PlayerPrefs::Kind::String) {
        eng::Log::Warning(std::string("@KorvelModel->Init saved value \"") + key +
                          "\" is not text; using the default and keeping what is stored");
        return std::nullopt;
    }
    std::string text = PlayerPrefs::GetString(key);
    // With exceptions switched off, a syntax error gives a discarded value, which the next test
    // catches together with valid JSON that is not an object.
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded() || !value.is_object()) {
        eng::Log::Warning(std::string("@KorvelModel->Init saved value \"") + key + "\" cannot be read (" +
                          (text.size() > 80 ? text.substr(0, 80) + "..." : text) +
                          "); using the default and keeping what is stored");
        return std::nullopt;
    }
    return value;
}

// A saved map of numbers, each member pulled into [lo, hi] of range(member).
template <typename T, typename Range>
std::map<std::string, T> ReadSavedMap(const char* key, Range range) {
    std::map<std::string, T> out;
    auto value = ReadSavedObject(key);
    if (!value) return out;
    for (auto it = value->begin(); it != value->end(); ++it) {
        // An int map takes JSON integers only, so 2.0 is ignored there, while a float map takes
        // both kinds. A bad member is dropped alone and the others are kept.
        bool ok = std::is_integral_v<T> ? it->is_number_integer() : it->is_number();
        if (!ok) {
            eng::Log::Warning(std::string("@KorvelModel->Init saved value \"") + key + "\" member \"" + it.key() +
                              "\" is not a number; ignored");
            continue;
        }
        auto [lo, hi] = range(it.key());
        // The number is read as a double so that one too large for an int is still pulled into
        // range: 3000000000 with an upper limit of INT_MAX becomes INT_MAX.
        out[it.key()] = static_cast<T>(SavedRange::Clamp(std::string("\"") + key + "\" member \"" + it.key() + "\"",
                                                         it->template get<double>(), lo, hi));
    }
    return out;
}

// A saved int pulled into [lo, hi]; `fallback` when it is absent or not an int.
int ReadSavedInt(const char* key, int fallback, int lo, int hi) {
    if (!PlayerPrefs::HasKey(key)) return fallback;
    return static_cast<int>(
        SavedRange::Clamp(std::string("\"") + key + "\"", PlayerPrefs::GetInt(key, fallback), lo, hi));
}

} // namespace

void KorvelModel::ReadSavedProgress() {
    // A level below 1 is raised to 1. The coin balance on the next line may be any int, negative
    // ones included.
    _curLevel = ReadSavedInt(PREFS_KEY_LEVEL, 1, 1, INT_MAX);
    _curCoin = ReadSavedInt(PREFS_KEY_COIN, 0, INT_MIN, INT_MAX);
    // Above the table's last step a shape would get no bonus at all. A shape the table
    // has no rows for keeps its level: another version of the table may have them.
    _dicSpeedUpgrade = ReadSavedMap<int>(PREFS_KEY_SPEED_UPGRADE, [this](const std::string& shape) {
        // With a top step of 3, a saved 5 is read as 3. A top of 0 means the table has no step for
        // the shape, and the upper limit is then INT_MAX.
        int top = GetMaxSpeedLevel(shape);
        return std::pair<double, double>(0, top > 0 ? top : INT_MAX);
    });
    // Skin progress is a fraction, kept between 0 and 1.
    _dicShapeSkinGetProcess =
        ReadSavedMap<float>(PREFS_KEY_SKIN_PROCESS, [](const std::string&) { return std::pair<double, double>(0, 1); });
    // Reset first, so that an absent or unreadable saved value gives the defaults and not what an
    // earlier read left behind.
    _shapeSkinGetInfo = SkinGetInfo{};
    if (auto info = ReadSavedObject(PREFS_KEY_SKIN_INFO)) {
        SkinGetInfo read;
        // Built without a problem list, so what it finds wrong is only logged.
        GameDataReader reader;
        // A half-readable cursor is worse than a fresh one: take it whole or not at all.
        if (reader.ReadRecord(*info, PREFS_KEY_SKIN_INFO, "", read)) {
            // Runs after the record was accepted, so it also covers a field whose key was missing
            // and kept its default. The priority starts at 1, the count at 0.
            read.curGetPriority = static_cast<int>(
                SavedRange::Clamp("\"shape_skin_get_info\" member \"curGetPriority\"", read.curGetPriority, 1, INT_MAX));
            read.getCnt =
                static_cast<int>(SavedRange::Clamp("\"shape_skin_get_info\" member \"getCnt\"", read.getCnt, 0, INT_MAX));
            _shapeSkinGetInfo = read;
        } else {
            eng::Log::Warning("@KorvelModel->Init saved value \"shape_skin_get_info\" cannot be read; using the default");
        }
    }
    _guideWingFlag = ReadSavedInt(PREFS_KEY_GUIDE_WING, 0, 0, 1);
}

// ---- Levels ----

int KorvelModel::GetLevelDataKey(int level) {
    if (level <= MAX_LOOP_LEVEL) return level;
    constexpr int loop = MAX_LOOP_LEVEL - MIN_LOOP_LEVEL + 1;
    return (level - MIN_LOOP_LEVEL) % loop + MIN_LOOP_LEVEL;
}

// Row keys are decimal texts, hence to_string. Null when the table did not load or has no such
// row. The pointer lasts until the tables are loaded again or the model is destroyed.
const LevelData* KorvelModel::GetCurLevelData() const {
    if (!_dicLevelData) return nullptr;
    auto it = _dicLevelData->find(std::to_string(GetLevelDataKey(_curLevel)));
    return it == _dicLevelData->end() ? nullptr : &it->second;
}

// Level 47 is still an authored one; the first random level is 48, where GetLevelDataKey starts to
// loop.
bool KorvelModel::IsRandLevel() const { return _curLevel > MAX_LOOP_LEVEL; }

void KorvelModel::AddLevel() {
    _curLevel = SavedRange::Add(_curLevel, 1);
    PlayerPrefs::SetInt(PREFS_KEY_LEVEL, _curLevel);
}

void KorvelModel::SetLevel(int level) {
    _curLevel = level;
    PlayerPrefs::SetInt(PREFS_KEY_LEVEL, _curLevel);
}

// ---- Opponents ----

const AiChangeData* KorvelModel::GetAiChangeData() const { return GetAiChangeData(_curLevel); }

// The first matching row wins, so file order decides between overlapping ranges. The upper bound
// is exclusive: a row from 1 to 10 serves levels 1 to 9.
const AiChangeData* KorvelModel::GetAiChangeData(int level) const {
    if (!_lstAiChangeData) return nullptr;
    for (auto& row : *_lstAiChangeData)
        if (row.minLevel <= level && level < row.maxLevel) return &row;
    return nullptr;
}

// Weights 30, 50 and 20 add up to 100, and r is drawn from 0 to 99. The first running total above
// r picks the row: 29 takes the first, 30 the second and 80 the third. A row of weight 0 cannot be
// picked, as it does not raise the total.
const AiSpeedData* KorvelModel::GetAiSpeedData() const {
    if (!_lstAiSpeedData) return nullptr;
    std::vector<const AiSpeedData*> rows;
    long long sum = 0;
    for (auto& row : *_lstAiSpeedData) {
        if (row.minLevel <= _curLevel && _curLevel < row.maxLevel) {
            rows.push_back(&row);
            sum += row.incSpeedWeight;
        }
    }
    // Covers the case of no matching row, where the sum is 0, and keeps the cast to int below from
    // losing digits. The sum is a long long so that it can pass the int limit and be noticed.
    if (sum <= 0 || sum > INT32_MAX) return nullptr;
    int r = eng::Random::Range(0, static_cast<int>(sum));
    long long running = 0;
    for (auto* row : rows) {
        running += row->incSpeedWeight;
        if (running > r) return row;
    }
    return nullptr;
}

const std::vector<RandRoadData>& KorvelModel::GetRandRoadDataList() const {
    // Static, so the returned reference stays valid when the table did not load.
    static const std::vector<RandRoadData> empty;
    return _lstRandRoadData ? *_lstRandRoadData : empty;
}

// ---- Coins ----

int KorvelModel::GetCurLevelRandRewardCoin(int rewardLevel) const {
    if (!_lstRewardData) return 0;
    for (auto& row : *_lstRewardData) {
        if (row.minLevel <= rewardLevel && rewardLevel <= row.maxLevel) {
            // Keeps an empty range away from the draw. Bounds 100 and 150 pay 100 to 149, while
            // 100 and 100 pay exactly 100.
            if (row.rewardMaxCoin <= row.rewardMinCoin) return row.rewardMinCoin;
            return eng::Random::Range(row.rewardMinCoin, row.rewardMaxCoin);
        }
    }
    return 0;
}

void KorvelModel::GiveRewardCoin(int rewardCoin, bool isNotify) { AddCoin(rewardCoin, isNotify); }

// Zero and negative amounts are ignored entirely: nothing is stored and no message goes out.
void KorvelModel::AddCoin(int coin, bool isNotify) {
    if (coin <= 0) return;
    _curCoin = SavedRange::Add(_curCoin, coin);
    PlayerPrefs::SetInt(PREFS_KEY_COIN, _curCoin);
    if (isNotify) Message::Send(MsgType::GET_COIN, {});
}

// Does not compare the price with the balance, so a caller that must not overspend has to check
// GetCoin first. Unlike AddCoin, it sends its message for any positive amount.
void KorvelModel::UseCoin(int coin) {
    if (coin <= 0) return;
    // Since coin is above 0 here, negating it cannot overflow.
    _curCoin = SavedRange::Add(_curCoin, -coin);
    PlayerPrefs::SetInt(PREFS_KEY_COIN, _curCoin);
    Message::Send(MsgType::USE_COIN, {});
}

// ---- Template paths ----

std::string KorvelModel::GetResPath(const std::optional<std::map<std::string, GameResData>>& table, int id) const {
    if (!table) return {};
    auto it = table->find(std::to_string(id));
    if (it == table->end()) return {};
    return "Prefabs/Roads/" + it->second.resName;
}

std::string KorvelModel::GetRoadPrefabPath(int roadId) const { return GetResPath(_dicRoadResData, roadId); }
std::string KorvelModel::GetBlockPrefabPath(int blockId) const { return GetResPath(_dicBlockResData, blockId); }

// ---- Wing tutorial ----

void KorvelModel::UpdateGuideWing() {
    _guideWingFlag = 1;
    PlayerPrefs::SetInt(PREFS_KEY_GUIDE_WING, 1);
}
