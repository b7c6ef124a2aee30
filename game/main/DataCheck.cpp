#include "game/main/DataCheck.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/admediation/AdCfgReader.h"
#include "game/main/GameComponents.h"
#include "game/race/AssetPrefabsManager.h"
#include "game/race/RoadPrefabItem.h"
#include "game/vehicles/PlayerControl.h"
#include "game/progress/KorvelModel.h"
#include "game/progress/StrictInt.h"
#include "game/race/PrefabInfo.h"
#include "game/ui/framework/UIPackageCheck.h"

namespace {

// Levels this far are checked for a coin reward and opponent rows.
constexpr int kCoveredLevels = 1000;

class Checker {
public:
    explicit Checker(std::vector<DataProblem>& out) : _out(out) {}

    void Add(std::string where, std::string row, std::string key, std::string reason) {
        _out.push_back({std::move(where), std::move(row), std::move(key), std::move(reason)});
    }

    void RoadInfo(const KorvelModel& m, const std::string& where, const std::string& row, const std::string& text) {
        for (auto d : PrefabInfo::Split(text)) {
            std::string error;
            auto info = PrefabInfo::Parse(d, &error);
            if (!info) {
                Add(where, row, "roadInfo", error);
                continue;
            }
            if (m.GetRoadPrefabPath(info->roadId).empty())
                Add(where, row, "roadInfo", "descriptor \"" + std::string(d) + "\": road id " +
                                                std::to_string(info->roadId) + " is not in bundle/roadResData");
            if (info->blockId >= 0 && m.GetBlockPrefabPath(info->blockId).empty())
                Add(where, row, "roadInfo", "descriptor \"" + std::string(d) + "\": block id " +
                                                std::to_string(info->blockId) + " is not in bundle/blockResData");
        }
    }

    void Shape(const std::string& where, const std::string& row, const char* key, PlayerType type) {
        if (!IsRealPlayerType(static_cast<int>(type)))
            Add(where, row, key, "shape " + std::to_string(static_cast<int>(type)) + " is not a vehicle shape (1 to 13)");
    }

    void Levels(const KorvelModel& m) {
        const std::string where = "bundle/levelData";
        auto* table = m.LevelTable();
        if (!table) return;
        for (int level = 1; level <= KorvelModel::MAX_LOOP_LEVEL; ++level)
            if (!table->count(std::to_string(level))) Add(where, "\"" + std::to_string(level) + "\"", "", "level is missing");
        for (auto& [key, data] : *table) {
            const std::string row = "\"" + key + "\"";
            auto number = StrictInt::Parse(key);
            if (!number || std::to_string(*number) != key)
                Add(where, row, "", "key is not a plain decimal level number");
            else if (data.level != *number)
                Add(where, row, "level", "level " + std::to_string(data.level) + " differs from its key");
            auto shapes = StrictInt::ParseList(data.playerInfo);
            auto weights = StrictInt::ParseList(data.randWeight);
            if (!shapes) Add(where, row, "playerInfo", "\"" + data.playerInfo + "\" is not a list of integers");
            else
                for (int s : *shapes) Shape(where, row, "playerInfo", static_cast<PlayerType>(s));
            if (!weights) Add(where, row, "randWeight", "\"" + data.randWeight + "\" is not a list of integers");
            if (shapes && weights && shapes->size() != weights->size())
                Add(where, row, "randWeight", std::to_string(weights->size()) + " weights for " +
                                                  std::to_string(shapes->size()) + " shapes");
            if (weights)
                for (int w : *weights)
                    if (w < 0 || w > LevelData::MAX_WEIGHT)
                        Add(where, row, "randWeight", "weight " + std::to_string(w) + " is outside 0 to " +
                                                          std::to_string(LevelData::MAX_WEIGHT));
            if (shapes) GeneratedLength(m, row, data.randCnt, *shapes);
            if (static_cast<int>(data.materialId) < 0 || static_cast<int>(data.materialId) > 4)
                Add(where, row, "materialId", "theme " + std::to_string(static_cast<int>(data.materialId)) +
                                                  " is not 0 to 4");
            RoadInfo(m, where, row, data.roadInfo);
        }
    }

    // A generated track stops at the segment limit; a level that could reach it says so here.
    void GeneratedLength(const KorvelModel& m, const std::string& row, int randCnt, const std::vector<int>& shapes) {
        size_t longest = 0;
        for (auto& g : m.GetRandRoadDataList())
            if (std::find(shapes.begin(), shapes.end(), static_cast<int>(g.playerType)) != shapes.end())
                longest = std::max(longest, PrefabInfo::Split(g.roadInfo).size());
        if (static_cast<size_t>(randCnt) * longest > static_cast<size_t>(LevelData::MAX_SEGMENTS))
            Add("bundle/levelData", row, "randCnt",
                std::to_string(randCnt) + " groups of up to " + std::to_string(longest) + " segments are more than the " +
                    std::to_string(LevelData::MAX_SEGMENTS) + " a track holds");
    }

    void RandRoads(const KorvelModel& m) {
        auto* table = m.RandRoadTable();
        if (!table) return;
        for (size_t i = 0; i < table->size(); ++i) {
            auto& g = (*table)[i];
            const std::string row = "[" + std::to_string(i) + "]";
            Shape("bundle/randRoadData", row, "playerType", g.playerType);
            RoadInfo(m, "bundle/randRoadData", row, g.roadInfo);
        }
    }

    template <typename Row, typename Holds>
    void Coverage(const char* where, const std::vector<Row>* table, Holds holds) {
        if (!table) return;
        for (int level = 1; level <= kCoveredLevels; ++level) {
            bool found = false;
            for (auto& r : *table) found = found || holds(r, level);
            if (!found) {
                Add(where, "", "", "no row covers level " + std::to_string(level));
                return;
            }
        }
    }

    void Ranges(const KorvelModel& m) {
        Coverage("bundle/coinRewardData", m.RewardTable(),
                 [](const CoinRewardData& r, int l) { return r.minLevel <= l && l <= r.maxLevel; });
        Coverage("bundle/aiChangeData", m.AiChangeTable(),
                 [](const AiChangeData& r, int l) { return r.minLevel <= l && l < r.maxLevel; });
        Coverage("bundle/aiSpeedData", m.AiSpeedTable(),
                 [](const AiSpeedData& r, int l) { return r.minLevel <= l && l < r.maxLevel && r.incSpeedWeight > 0; });
        if (auto* t = m.RewardTable())
            for (size_t i = 0; i < t->size(); ++i)
                if ((*t)[i].rewardMaxCoin < (*t)[i].rewardMinCoin || (*t)[i].rewardMinCoin < 0)
                    Add("bundle/coinRewardData", "[" + std::to_string(i) + "]", "rewardMaxCoin",
                        "bounds are reversed or negative");
        if (auto* t = m.AiChangeTable())
            for (size_t i = 0; i < t->size(); ++i)
                if ((*t)[i].earlyRate < 0 || (*t)[i].earlyRate > 100)
                    Add("bundle/aiChangeData", "[" + std::to_string(i) + "]", "earlyRate", "not a percentage");
    }

    void Upgrades(const KorvelModel& m) {
        auto* t = m.SpeedUpgradeTable();
        if (!t) return;
        for (size_t i = 0; i < t->size(); ++i) {
            auto& r = (*t)[i];
            const std::string row = "[" + std::to_string(i) + "]";
            Shape("bundle/speedUpgradeData", row, "playerType", r.playerType);
            if (r.playerLevel < 1) Add("bundle/speedUpgradeData", row, "playerLevel", "levels count from 1");
            if (r.needCoin < 0) Add("bundle/speedUpgradeData", row, "needCoin", "negative price");
        }
    }

    void Skins(const KorvelModel& m) {
        auto* t = m.SkinTable();
        if (!t) return;
        std::set<int> ids;
        size_t consecutive = 0;
        while (t->count(std::to_string(consecutive + 1))) ++consecutive;
        if (consecutive != t->size())
            Add("bundle/skinData", "", "", "keys are not consecutive from \"1\": the earning order ends after \"" +
                                               std::to_string(consecutive) + "\"");
        for (auto& [key, s] : *t) {
            const std::string row = "\"" + key + "\"";
            Shape("bundle/skinData", row, "playerType", s.playerType);
            if (s.skinType != ShapeSkinType::Skin1 && s.skinType != ShapeSkinType::Skin2)
                Add("bundle/skinData", row, "skinType", "must be 1 or 2");
            int id = static_cast<int>(s.playerType) * KorvelModel::SKIN_TYPE_OFFSET + static_cast<int>(s.skinType);
            if (!ids.insert(id).second) Add("bundle/skinData", row, "", "skin " + std::to_string(id) + " listed twice");
        }
    }

    void Resources(const std::map<std::string, GameResData>* t, const char* where) {
        if (!t) return;
        for (auto& [key, r] : *t) {
            if (r.resName.empty()) Add(where, "\"" + key + "\"", "resName", "empty template name");
            else if (!eng::Resources::IsSafePath("Prefabs/Roads/" + r.resName))
                Add(where, "\"" + key + "\"", "resName", "\"" + r.resName + "\" leaves the template folder");
        }
    }

    // Structural problems of a template file, as the loader reports them.
    bool TemplateFile(const std::string& path, const std::string& usedBy) {
        if (!eng::Resources::Resolve(path, eng::Template::ResourceExtensions())) {
            Add(path, "", "", "template is missing (" + usedBy + ")");
            return false;
        }
        for (auto& p : eng::Template::Validate(path)) Add(path, p.objectPath, p.field, p.reason);
        return true;
    }

    // What the race relies on inside a template: built once under a scratch object.
    template <typename Check>
    void Inspect(const std::string& path, Check check) {
        auto tpl = eng::Template::Load(path);
        if (!tpl) return;
        auto* scratch = eng::GameObject::Create("DataCheck");
        if (auto* obj = eng::Instantiate(*tpl, scratch)) check(*obj);
        eng::Destroy(scratch);
    }

    void Animations() {
        for (auto& path : eng::Resources::List("Animations", eng::AnimatorController::ResourceExtensions()))
            for (auto& reason : eng::AnimatorController::Validate(path)) Add(path, "", "", reason);
    }

    void Templates(const KorvelModel& model) {
        for (auto [table, where] : {std::pair{model.RoadResTable(), "bundle/roadResData"},
                                    std::pair{model.BlockResTable(), "bundle/blockResData"}}) {
            if (!table) continue;
            const bool roads = std::string(where) == "bundle/roadResData";
            for (auto& [key, res] : *table) {
                std::string path = "Prefabs/Roads/" + res.resName;
                if (!eng::Resources::IsSafePath(path) || !TemplateFile(path, std::string(where) + " row \"" + key + "\""))
                    continue;
                if (!roads) continue;
                Inspect(path, [&](eng::GameObject& obj) {
                    auto* item = obj.GetComponent<RoadPrefabItem>();
                    if (!item) Add(path, obj.Name(), "", "no RoadPrefabItem on the root");
                    else if (!item->NextStartPoint()) Add(path, obj.Name(), "RoadPrefabItem.NextStartPoint", "marker is missing");
                });
            }
        }
        for (int s = static_cast<int>(PlayerType::Boat); s <= static_cast<int>(PlayerType::Weeder); ++s) {
            auto shape = static_cast<PlayerType>(s);
            std::string path = AssetPrefabsManager::GetPlayerPrefabPath(shape);
            if (!TemplateFile(path, "vehicle of " + PlayerTypeName(shape))) continue;
            Inspect(path, [&](eng::GameObject& obj) {
                auto* control = obj.GetComponent<PlayerControl>();
                if (!control) Add(path, obj.Name(), "", "no PlayerControl on the root");
                else if (control->GetPlayerType() != shape)
                    Add(path, obj.Name(), "PlayerControl._playerType",
                        "is " + PlayerTypeName(control->GetPlayerType()) + ", the path is the " + PlayerTypeName(shape) + "'s");
            });
        }
        if (!eng::Resources::Resolve("Scenes/Demo", {".json"})) Add("Scenes/Demo", "", "", "the race scene is missing");
        else
            for (auto& p : eng::SceneManager::Main().ValidateScene("Demo")) Add("Scenes/Demo", p.objectPath, p.field, p.reason);
    }

private:
    std::vector<DataProblem>& _out;
};

} // namespace

std::vector<DataProblem> DataCheck::Run() {
    KorvelModel::ResetInstance();
    auto& model = KorvelModel::inst();
    std::vector<DataProblem> problems = model.GetLoadProblems();
    Checker check(problems);
    check.Levels(model);
    check.RandRoads(model);
    check.Ranges(model);
    check.Upgrades(model);
    check.Skins(model);
    check.Resources(model.RoadResTable(), "bundle/roadResData");
    check.Resources(model.BlockResTable(), "bundle/blockResData");
    RegisterGameComponents();
    check.Templates(model);
    check.Animations();
    for (auto& p : UIPackageCheck::Run()) problems.push_back(std::move(p));
    for (auto& p : AdCfgReader::Check("cfg/AdCfg")) problems.push_back({"cfg/AdCfg", p.row, p.key, p.reason});
    return problems;
}
