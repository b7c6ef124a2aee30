// The saved progress as the progress model reads it from the preferences store. One value a
// line, its kind first: "ilevel=12", "fvolume=0.5", "sspeed_upgrade={\"Car\":2}". Reading
// leaves the store as it was; what a race's finish then writes (a level, coins, a skin's
// progress, an upgrade) reads back the same.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "FuzzSetup.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/progress/KorvelModel.h"

namespace {

using eng::PlayerPrefs;
using Value = std::variant<int, float, std::string>;

// The model reads all nine tables whenever it is made, twice for each input here, which
// would be nearly all of this target's time: it plays on the first rows of each instead,
// enough for every saved value to mean something (skins and upgrades keep theirs whole).
void WriteSmallTables() {
    const std::pair<const char*, size_t> tables[] = {
        {"skinData", SIZE_MAX}, {"speedUpgradeData", SIZE_MAX},
        {"levelData", 3},       {"coinRewardData", 3},
        {"aiChangeData", 3},    {"aiSpeedData", 3},
        {"randRoadData", 0},    {"roadResData", 0},
        {"blockResData", 0},
    };
    for (const auto& [name, rows] : tables) {
        const std::string path = std::string("bundle/") + name;
        auto table = nlohmann::json::parse(eng::Resources::LoadText(path).value_or("[]"));
        auto kept = table.is_array() ? nlohmann::json::array() : nlohmann::json::object();
        for (auto it = table.begin(); it != table.end() && kept.size() < rows; ++it)
            table.is_array() ? kept.push_back(*it) : void(kept[it.key()] = *it);
        FuzzSetup::WriteOverlayFile(path + ".json", kept.dump());
    }
}

std::map<std::string, Value> ReadLines(std::string_view text) {
    std::map<std::string, Value> values;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const size_t eq = line.find('=');
        if (line.size() < 2 || eq == std::string_view::npos) continue;
        const std::string key(line.substr(1, eq - 1));
        const std::string_view value = line.substr(eq + 1);
        if (line[0] == 's') {
            values[key] = std::string(value);
        } else if (line[0] == 'i' || line[0] == 'f') {
            double number = 0;
            std::from_chars(value.data(), value.data() + value.size(), number);
            if (line[0] == 'f')
                values[key] = static_cast<float>(number);
            else if (number == number)
                values[key] = static_cast<int>(std::clamp(number, -2147483648.0, 2147483647.0));
        }
    }
    return values;
}

void Store(const std::string& key, const Value& value) {
    if (auto* i = std::get_if<int>(&value))
        PlayerPrefs::SetInt(key, *i);
    else if (auto* f = std::get_if<float>(&value))
        PlayerPrefs::SetFloat(key, *f);
    else
        PlayerPrefs::SetString(key, std::get<std::string>(value));
}

bool Holds(const std::string& key, const Value& value) {
    if (auto* i = std::get_if<int>(&value))
        return PlayerPrefs::KindOf(key) == PlayerPrefs::Kind::Int && PlayerPrefs::GetInt(key) == *i;
    if (auto* f = std::get_if<float>(&value)) {
        const float stored = PlayerPrefs::GetFloat(key);
        return PlayerPrefs::KindOf(key) == PlayerPrefs::Kind::Float &&
               (stored == *f || (stored != stored && *f != *f));
    }
    return PlayerPrefs::KindOf(key) == PlayerPrefs::Kind::String &&
           PlayerPrefs::GetString(key) == std::get<std::string>(value);
}

// What the model shows of the progress, to compare a model with its reading of the store.
struct Progress {
    int level = 0, coin = 0, skinId = 0;
    float skinRate = 0;
    SkinGetInfo skinInfo;
    bool guideWing = false;
    std::map<int, int> speedLevels;

    static Progress Of(const KorvelModel& m) {
        Progress p{m.GetLevel(),     m.GetCoin(), m.GetShapeSkinId(), 0.0f, m.GetShapeSkinGetInfo(),
                   m.HasGuideWing(), {}};
        p.skinRate = m.GetShapeShikGetRate(p.skinId);
        for (int t = 1; t < static_cast<int>(PlayerType::Max); ++t)
            p.speedLevels[t] = m.GetPlayerSpeedLevel(static_cast<PlayerType>(t));
        return p;
    }
    bool operator==(const Progress& o) const {
        return level == o.level && coin == o.coin && skinId == o.skinId && skinRate == o.skinRate &&
               skinInfo.curGetPriority == o.skinInfo.curGetPriority && skinInfo.getCnt == o.skinInfo.getCnt &&
               guideWing == o.guideWing && speedLevels == o.speedLevels;
    }
};

// A won race's finish and the shop after it.
void FinishRace(KorvelModel& m) {
    m.GetCurLevelData();
    m.GetAiChangeData();
    m.GetAiSpeedData();
    m.GiveRewardCoin(m.GetCurLevelRandRewardCoin(m.GetLevel()), false);
    m.AddLevel();
    const int skin = m.GetShapeSkinId();
    m.AddShapeSkinGetRate(skin);
    if (m.GetShapeShikGetRate(skin) > 0.99f) m.ChangeNextPriority();
    for (const SpeedUpgradeData* up : m.GetCanUpgradeDataList())
        if (up->needCoin <= m.GetCoin())
            m.UpgradePlayerSpeedLevel(up->playerType, up->playerLevel, up->needCoin);
    for (int t = 1; t < static_cast<int>(PlayerType::Max); ++t) {
        m.GetPlayerSpeedRate(static_cast<PlayerType>(t));
        m.GetShapeSkinType(static_cast<PlayerType>(t));
    }
    m.UpdateGuideWing();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetup::Once();
    static const bool small = (WriteSmallTables(), true);
    (void)small;
    PlayerPrefs::OpenInMemory();
    const auto values = ReadLines(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& [key, value] : values) Store(key, value);

    KorvelModel::ResetInstance();
    KorvelModel& model = KorvelModel::inst();
    for (const auto& [key, value] : values)
        FuzzSetup::Require(Holds(key, value), "reading the saved progress changed what is stored");

    FinishRace(model);
    const Progress written = Progress::Of(model);
    KorvelModel::ResetInstance();
    FuzzSetup::Require(Progress::Of(KorvelModel::inst()) == written,
                       "the progress written reads back otherwise");
    KorvelModel::ResetInstance();
    return 0;
}
