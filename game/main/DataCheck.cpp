/*
 * Checks the game's shipped data and returns what is wrong as a list of problems, without stopping
 * at the first. Run drives one Checker through stages: first the tables, then materials, templates
 * and scenes, and last the UI, language, ad and difficulty data. Checker appends to the list that
 * Run owns and remembers which files it has reported or already validated. The order of the stages
 * matters, because template checks leave out warnings about files that an earlier stage reported.
 */
#include "game/main/DataCheck.h"

#include <algorithm>
#include <exception>
#include <set>
#include <string>
#include <variant>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/admediation/AdCfgReader.h"
#include "game/main/GameComponents.h"
#include "game/progress/KorvelModel.h"
#include "game/progress/StrictInt.h"
#include "game/race/AssetPrefabsManager.h"
#include "game/race/PrefabInfo.h"
#include "game/race/RoadPrefabItem.h"
#include "game/services/DiffConfig.h"
#include "game/ui/framework/UIPackageCheck.h"
#include "game/ui/localisation/LangueCheck.h"
#include "game/vehicles/PlayerAniEvent.h"
#include "game/vehicles/PlayerControl.h"
#include "game/vehicles/PlayerSkinItem.h"

namespace {

// Levels this far are checked for a coin reward and opponent rows.
constexpr int kCoveredLevels = 1000;

class Checker {
public:
    // Holds a reference to the list, which must outlive the checker. Problems found before an
    // exception are therefore kept.
    explicit Checker(std::vector<DataProblem>& out) : _out(out) {}

    void Add(std::string where, std::string row, std::string key, std::string reason) {
        // Must come before the push, which moves `where` away and would leave an empty string to
        // insert. Inspect later searches this set to tell whether a warning concerns a file
        // already reported.
        _reported.insert(where);
        _out.push_back({std::move(where), std::move(row), std::move(key), std::move(reason)});
    }

    // Splits the text into descriptors and checks each by itself, so one that cannot be parsed is
    // reported and the rest are still looked at. `where` and `row` name the table row that holds
    // the text, since level rows and random road groups share this check.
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
            // A negative block id is not looked up, so a descriptor without a valid block number
            // passes; ids from 0 up must have a path in the block table.
            if (info->blockId >= 0 && m.GetBlockPrefabPath(info->blockId).empty())
                Add(where, row, "roadInfo", "descriptor \"" + std::string(d) + "\": block id " +
                                                std::to_string(info->blockId) + " is not in bundle/blockResData");
        }
    }

    void Shape(const std::string& where, const std::string& row, const char* key, PlayerType type) {
        if (!IsRealPlayerType(static_cast<int>(type)))
            Add(where, row, key, "shape " + std::to_string(static_cast<int>(type)) + " is not a vehicle shape (1 to 13)");
    }

    // Checks the level table in two passes: first that the keys "1" to MAX_LOOP_LEVEL exist, then
    // that each row is sound in itself. The second pass also covers rows beyond that limit. A
    // table that is not there is skipped, as in the other table checks.
    void Levels(const KorvelModel& m) {
        const std::string where = "bundle/levelData";
        auto* table = m.LevelTable();
        if (!table) return;
        for (int level = 1; level <= KorvelModel::MAX_LOOP_LEVEL; ++level)
            if (!table->count(std::to_string(level))) Add(where, "\"" + std::to_string(level) + "\"", "", "level is missing");
        for (auto& [key, data] : *table) {
            const std::string row = "\"" + key + "\"";
            auto number = StrictInt::Parse(key);
            // Printing the number back catches keys that are numeric but spelled differently:
            // "007" would come back as "7". Lookups build the key with std::to_string, so such a
            // row would not be found. The level field is compared only when the key itself is
            // good.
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
            // Weights belong to shapes by position, so the two lists must be equally long. This is
            // compared only if both parsed, because a broken list has already been reported on its
            // own.
            if (shapes && weights && shapes->size() != weights->size())
                Add(where, row, "randWeight", std::to_string(weights->size()) + " weights for " +
                                                  std::to_string(shapes->size()) + " shapes");
            if (weights)
                for (int w : *weights)
                    if (w < 0 || w > LevelData::MAX_WEIGHT)
                        Add(where, row, "randWeight", "weight " + std::to_string(w) + " is outside 0 to " +
                                                          std::to_string(LevelData::MAX_WEIGHT));
            // Needs the parsed shapes to know which random groups the level can draw, so it is
            // skipped when playerInfo is broken.
            if (shapes) GeneratedLength(m, row, data.randCnt, *shapes);
            if (static_cast<int>(data.materialId) < 0 || static_cast<int>(data.materialId) > 4)
                Add(where, row, "materialId", "theme " + std::to_string(static_cast<int>(data.materialId)) +
                                                  " is not 0 to 4");
            RoadInfo(m, where, row, data.roadInfo);
        }
    }

    // A generated track stops at the segment limit; a level that could reach it says so here.
    void GeneratedLength(const KorvelModel& m, const std::string& row, int randCnt, const std::vector<int>& shapes) {
        // The worst case is assumed: each draw takes the longest group whose shape the level
        // allows. With randCnt 10 and matching groups of 4 and 6 descriptors, 60 segments are
        // compared with the limit. If no group matches, the length stays 0 and nothing is
        // reported.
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

    // Tests levels 1 to kCoveredLevels against the rows and reports the first level for which
    // `holds` is false on every row. It stops there, since a single gap would otherwise yield a
    // problem for each level in it. An empty table is reported at level 1, a null one not at all.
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

    // The tables read their bounds differently. Reward rows include maxLevel, so after a row for 1
    // to 5 the next may start at 6. The two opponent tables exclude it, so after 1 to 5 the next
    // must start at 5, and covering level 1000 takes a maxLevel of at least 1001. A speed row
    // whose weight is 0 or less does not count as cover.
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
        // Counts how far the keys run without a gap. Keys "1", "2" and "4" give 2 for a table of 3
        // rows, which is reported; the same test catches keys that are not numbers, because they
        // add to the size but not to the run.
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
            // Combines shape and skin kind into one number, so two rows with different keys that
            // describe the same skin collide in `ids`. Map keys alone cannot show that.
            int id = static_cast<int>(s.playerType) * KorvelModel::SKIN_TYPE_OFFSET + static_cast<int>(s.skinType);
            if (!ids.insert(id).second) Add("bundle/skinData", row, "", "skin " + std::to_string(id) + " listed twice");
        }
    }

    // Looks only at the names, not at the files. Templates passes over paths that are not safe
    // because they are reported here, so this has to run as well.
    void Resources(const std::map<std::string, GameResData>* t, const char* where) {
        if (!t) return;
        for (auto& [key, r] : *t) {
            if (r.resName.empty()) Add(where, "\"" + key + "\"", "resName", "empty template name");
            else if (!eng::Resources::IsSafePath("Prefabs/Roads/" + r.resName))
                Add(where, "\"" + key + "\"", "resName", "\"" + r.resName + "\" leaves the template folder");
        }
    }

    // Structural problems of a template file, as the loader reports them, once per file. The
    // templates checked here are all pieces of the race scene, which has its own controller and
    // asset manager: a piece that carried one would get it left out of every copy.
    bool TemplateFile(const std::string& path, const std::string& usedBy) {
        // A path that fails here is not remembered, so each user of a missing template gets its
        // own problem with its own `usedBy`. A file that exists is validated once, whoever asks
        // first. The result says only that the file was found: true is returned even when its
        // contents have problems, and callers then go on to inspect it.
        if (!eng::Resources::IsSafePath(path) ||
            !eng::Resources::Resolve(path, eng::Template::ResourceExtensions())) {
            Add(path, "", "", "template is missing (" + usedBy + ")");
            return false;
        }
        if (!_templates.insert(path).second) return true;
        for (auto& p : eng::Template::Validate(path)) Add(path, p.objectPath, p.field, p.reason);
        // Looks at every node rather than just the root, because a once-per-scene component deep
        // inside a piece is left out of the copy too.
        if (auto tpl = eng::Template::Load(path))
            for (auto& node : tpl->Nodes())
                for (auto& def : node.components)
                    if (def.type->OncePerScene())
                        Add(path, node.path, def.type->Name(),
                            "may exist only once in a scene and the race scene has its own; left out");
        return true;
    }

    // The warnings and errors `work` logs.
    template <typename Work>
    static std::vector<std::string> Logged(Work work) {
        std::vector<std::string> lines;
        const int id = eng::Log::AddReceiver([&](eng::LogLevel level, const std::string& line) {
            if (level >= eng::LogLevel::Warning) lines.push_back(line);
        });
        work();
        eng::Log::RemoveReceiver(id);
        return lines;
    }

    // A logged line as the reason of a problem of `path`: what follows the file's own name
    // (the loaders name it), without `drop`.
    static std::string Reason(std::string line, const std::string& path, const std::string& drop = "") {
        // For the path "Material/A", the line "cannot load Material/A: no shader" is cut to ": no
        // shader" and then to "no shader". If nothing but colons and spaces follows the path, the
        // result is empty. A line that does not name the path keeps its full text.
        if (const size_t at = line.find(path); at != std::string::npos) {
            line.erase(0, at + path.size());
            line.erase(0, line.find_first_not_of(": "));
        }
        // Removes each occurrence of `drop`, which Inspect uses to take the scratch object's name
        // out of object paths. The test for an empty `drop` is needed because an empty string is
        // found in any line, and the loop would not end.
        for (size_t at; !drop.empty() && (at = line.find(drop)) != std::string::npos;) line.erase(at, drop.size());
        return line;
    }

    // What the race relies on inside a template (a segment or a vehicle, which the race takes
    // as they come): built once under a scratch object, with what its components say of it.
    template <typename Check>
    void Inspect(const std::string& path, Check check) {
        auto tpl = eng::Template::Load(path);
        if (!tpl) return;
        auto* scratch = eng::GameObject::Create("DataCheck");
        eng::GameObject* obj = nullptr;
        for (auto& line : Logged([&] { obj = eng::Instantiate(*tpl, scratch); })) {
            // A material or animation that does not load is reported as its own file.
            const bool ofAnother = std::any_of(_reported.begin(), _reported.end(), [&](const std::string& file) {
                return file != path && line.find(file) != std::string::npos;
            });
            if (!ofAnother) Add(path, "", "", Reason(line, path, scratch->Name() + "/"));
        }
        if (obj) {
            if (!obj->ActiveSelf()) Add(path, obj->Name(), "active", "the root is inactive; the race never shows or moves it");
            check(*obj);
        }
        eng::Destroy(scratch);
    }

    // A segment of the track: the next one starts at its marker.
    void RoadSegment(const std::string& path, const std::string& usedBy) {
        if (!TemplateFile(path, usedBy)) return;
        Inspect(path, [&](eng::GameObject& obj) {
            // The tests are chained, so a segment gets at most one of these problems: the later
            // ones need the component that the first one looks for.
            auto* item = obj.GetComponent<RoadPrefabItem>();
            if (!item)
                Add(path, obj.Name(), "", "no RoadPrefabItem on the root");
            else if (!item->NextStartPoint())
                Add(path, obj.Name(), "RoadPrefabItem.NextStartPoint", "marker is missing");
            else if (RoadTypeName(item->roadType).empty())
                Add(path, obj.Name(), "RoadPrefabItem.roadType",
                    std::to_string(static_cast<int>(item->roadType)) + " is not a kind of ground");
        });
    }

    // A racer changes shape when its skin's animator plays "DestroyAni" and the event at its
    // end comes back; without it the racer keeps its shape for the rest of the race.
    void ChangesComplete(const std::string& path, eng::GameObject& vehicle) {
        for (auto* skin : vehicle.GetComponentsInChildren<PlayerSkinItem>(true)) {
            const std::string row = skin->GetGameObject()->Name();
            eng::Animator* animator = skin->PlayerAnimator();
            if (!animator || !skin->GetComponent<PlayerAniEvent>()) {
                // Names one missing part only: if the animator is absent the text says "Animator",
                // even when the event component is absent as well. Without an animator there is no
                // controller to look into, so the loop moves on to the next skin.
                Add(path, row, "",
                    std::string("no ") + (animator ? "PlayerAniEvent" : "Animator") +
                        " beside the skin; the racer never completes a shape change");
                continue;
            }
            const auto& controller = animator->Controller();
            if (!controller) continue; // its file is reported on its own
            // Vehicles may share a controller, and it is judged once. The problem is filed under
            // the controller's path, and its text names the vehicle that led to it first.
            if (!_controllers.insert(controller->Path()).second) continue;
            const eng::AnimationState* state = controller->FindState(PlayerSkinItem::DESTROY_ANI);
            // Both the state and an event in it are required; a controller without the state
            // counts as one that does not fire.
            const bool fires = state && std::any_of(state->events.begin(), state->events.end(), [](auto& e) {
                                   return e.function == PlayerAniEvent::DESTROY_EVENT;
                               });
            if (!fires)
                Add(controller->Path(), "state \"" + std::string(PlayerSkinItem::DESTROY_ANI) + "\"", "events",
                    "no \"" + std::string(PlayerAniEvent::DESTROY_EVENT) + "\"; a racer using it (" + path +
                        ") never completes a shape change");
        }
    }

    // Goes from the most specific use to the most general: table rows first, then one vehicle per
    // shape, then the files found in the folders. The early uses give `usedBy` texts that say who
    // needs the file, and the final sweep validates just what they have not reached.
    void Templates(const KorvelModel& model) {
        for (auto [table, where] : {std::pair{model.RoadResTable(), "bundle/roadResData"},
                                    std::pair{model.BlockResTable(), "bundle/blockResData"}}) {
            if (!table) continue;
            // Compares through std::string because comparing two char pointers would compare
            // addresses, not text. Road rows get the full segment inspection, block rows only the
            // check of the file.
            const bool roads = std::string(where) == "bundle/roadResData";
            for (auto& [key, res] : *table) {
                std::string path = "Prefabs/Roads/" + res.resName;
                const std::string usedBy = std::string(where) + " row \"" + key + "\"";
                // Such a name has been reported by Resources during the table stage, and reporting
                // it as a missing template would only double it.
                if (!eng::Resources::IsSafePath(path)) continue;
                if (roads)
                    RoadSegment(path, usedBy);
                else
                    TemplateFile(path, usedBy);
            }
        }
        // Walks the shape values from Boat to Weeder as integers, so both ends are included and
        // the enumerators between them must have no gaps.
        for (int s = static_cast<int>(PlayerType::Boat); s <= static_cast<int>(PlayerType::Weeder); ++s) {
            auto shape = static_cast<PlayerType>(s);
            std::string path = AssetPrefabsManager::GetPlayerPrefabPath(shape);
            if (!TemplateFile(path, "vehicle of " + PlayerTypeName(shape))) continue;
            Inspect(path, [&](eng::GameObject& obj) {
                auto* control = obj.GetComponent<PlayerControl>();
                // The shape is asked twice: the path is derived from it, and the component inside
                // the file must agree. A vehicle file copied from another shape and left with the
                // old value is caught here.
                if (!control) Add(path, obj.Name(), "", "no PlayerControl on the root");
                else if (control->GetPlayerType() != shape)
                    Add(path, obj.Name(), "PlayerControl._playerType",
                        "is " + PlayerTypeName(control->GetPlayerType()) + ", the path is the " + PlayerTypeName(shape) + "'s");
                ChangesComplete(path, obj);
            });
        }
        // Effects and the rest are instantiated by path from code and other templates.
        for (const char* folder : {"Prefabs", "FX"})
            for (auto& path : eng::Resources::List(folder, eng::Template::ResourceExtensions()))
                TemplateFile(path, "a file of " + std::string(folder));
    }

    // The race scene needs its controller and its asset manager, whose fields name the start
    // and end segments that every track begins and ends with.
    void RaceScene() {
        const std::string path = eng::SceneManager::ScenePath("Demo");
        auto text = eng::Resources::LoadText(path, eng::Template::ResourceExtensions());
        if (!text) {
            Add(path, "", "", "the race scene is missing");
            return;
        }
        for (auto& p : eng::SceneManager::Main().ValidateScene("Demo"))
            Add(path, p.objectPath, p.field, p.reason);
        // Parsing needs somewhere to put its findings; they are dropped, because the same ones
        // were added through ValidateScene just above.
        std::vector<eng::TemplateProblem> reported; // by ValidateScene already
        auto scene = eng::Template::Parse(*text, path, eng::Template::Format::Scene, &reported);
        if (!scene) return;
        const eng::Template::Node* carrier = nullptr;
        // Returns the first component of that type in node order and, as a side effect, points
        // `carrier` at its node. `carrier` is therefore valid only after a hit and is overwritten
        // by the next one, so the GameControl checks must finish before the asset manager is
        // looked up.
        auto defOf = [&](const char* type) -> const eng::Template::ComponentDef* {
            for (auto& node : scene->Nodes())
                for (auto& def : node.components)
                    if (def.type->Name() == type) {
                        carrier = &node;
                        return &def;
                    }
            return nullptr;
        };
        // The race starts in the controller's Start, which a disabled one on an inactive object never gets.
        if (const auto* control = defOf("GameControl")) {
            // A node's own flag is not enough: an inactive parent switches off what lies below it.
            // The walk follows parent indexes up to the root, whose index is negative, and one
            // inactive node makes the result false.
            bool active = true;
            for (const auto* n = carrier; n; n = n->parent >= 0 ? &scene->Nodes()[n->parent] : nullptr)
                active = active && n->active;
            if (!control->enabled || !active)
                Add(path, carrier->path, "GameControl",
                    std::string(control->enabled ? "its object is inactive" : "is disabled") + "; the race never starts");
        } else {
            Add(path, "", "", "no object carries the GameControl that runs the race");
        }
        const auto* assets = defOf("AssetPrefabsManager");
        if (!assets) {
            Add(path, "", "", "no object carries the AssetPrefabsManager that loads the track");
            return;
        }
        // Reads the stored text of a field from the scene data without creating the component.
        // f.index points into the type's own field list, which is how the name is found. A field
        // that is not set, holds no text or holds an empty text gives the same empty result.
        auto field = [&](const char* name) {
            for (auto& f : assets->fields)
                if (assets->type->Fields()[f.index].name == name && !f.value.items.empty())
                    if (auto* text = std::get_if<std::string>(&f.value.items.front())) return *text;
            return std::string();
        };
        // Both ends are required, so an empty name is a problem. winPrefab below is optional and
        // is checked only when it is set.
        for (const char* segment : {"roadStartPrefab", "roadEndPrefab"}) {
            const std::string key = std::string("AssetPrefabsManager.") + segment;
            if (field(segment).empty())
                Add(path, "", key, "names no segment; no track can be built");
            else
                RoadSegment(field(segment), path + " " + key);
        }
        if (!field("winPrefab").empty())
            TemplateFile(field("winPrefab"), path + " AssetPrefabsManager.winPrefab");
    }

    // Each component the scene must carry, on an object that runs it: a type and what
    // goes missing without it.
    void SceneCarries(const std::string& name,
                      const std::vector<std::pair<const char*, const char*>>& needs) {
        const std::string path = eng::SceneManager::ScenePath(name);
        auto text = eng::Resources::LoadText(path, eng::Template::ResourceExtensions());
        if (!text) {
            Add(path, "", "", "the scene \"" + name + "\" is missing");
            return;
        }
        if (name != "Demo") // the race scene's structure is checked with the race
            for (auto& p : eng::SceneManager::Main().ValidateScene(name))
                Add(path, p.objectPath, p.field, p.reason);
        std::vector<eng::TemplateProblem> reported; // by ValidateScene already
        auto scene = eng::Template::Parse(*text, path, eng::Template::Format::Scene, &reported);
        if (!scene) return;
        for (const auto& [type, why] : needs) {
            const eng::Template::Node* carrier = nullptr;
            const eng::Template::ComponentDef* found = nullptr;
            for (auto& node : scene->Nodes())
                for (auto& def : node.components)
                    if (!found && def.type->Name() == type) {
                        carrier = &node;
                        found = &def;
                    }
            if (!found) {
                Add(path, "", "", std::string("no object carries the ") + type + " that " + why);
                continue;
            }
            bool active = true;
            for (const auto* n = carrier; n; n = n->parent >= 0 ? &scene->Nodes()[n->parent] : nullptr)
                active = active && n->active;
            if (!found->enabled || !active)
                Add(path, carrier->path, type,
                    std::string(found->enabled ? "its object is inactive" : "is disabled") + ", so nothing " +
                        why);
        }
    }

    // Loads a resource as the game does and reports each warning its loader gives.
    template <typename T> void Resource(const std::string& path) {
        std::shared_ptr<T> loaded;
        auto lines = Logged([&] { loaded = eng::ResourceLoader<T>::Load(path); });
        for (auto& line : lines) Add(path, "", "", Reason(line, path));
        // Covers a loader that fails silently; if it logged anything, those lines already explain
        // the failure. A resource that loads with warnings is reported as well.
        if (!loaded && lines.empty()) Add(path, "", "", "cannot be loaded");
    }

    void Materials() {
        for (const char* folder : {"Material", "Skybox"})
            for (auto& path : eng::Resources::List(folder, eng::Material::ResourceExtensions()))
                Resource<eng::Material>(path);
        for (auto& path : eng::Resources::List("Physics", eng::PhysicsMaterial::ResourceExtensions()))
            Resource<eng::PhysicsMaterial>(path);
        for (auto& path : eng::Resources::List("Animations", eng::AnimatorController::ResourceExtensions()))
            for (auto& reason : eng::AnimatorController::Validate(path)) Add(path, "", "", reason);
        // Looks up the four materials that code builds by theme number. Only their existence is
        // tested here, since the folder pass above is what loads material files and reports their
        // contents.
        for (int t = 0; t <= static_cast<int>(GameMaterialId::Yellow); ++t) {
            auto theme = static_cast<GameMaterialId>(t);
            for (auto& path : {AssetPrefabsManager::GetSkyBoxMaterialPath(theme),
                               AssetPrefabsManager::GetHillMaterialPath(theme),
                               AssetPrefabsManager::GetRoadMaterialPath(theme),
                               AssetPrefabsManager::GetTreeMaterialPath(theme)})
                if (!eng::Resources::Resolve(path, eng::Material::ResourceExtensions()))
                    Add(path, "", "", "material of theme " + std::to_string(t) + " is missing");
        }
    }

private:
    std::vector<DataProblem>& _out;
    std::set<std::string> _templates;   // validated already
    std::set<std::string> _controllers; // of vehicle skins, checked already
    std::set<std::string> _reported;    // files with a problem
};

} // namespace

std::vector<DataProblem> DataCheck::Run() {
    // Drops the current model so that the check starts from a new state and not from one that was
    // used before.
    KorvelModel::ResetInstance();
    std::vector<DataProblem> problems;
    Checker check(problems);
    // A lookup that throws on data nobody foresaw is one more problem, not the end of the check.
    auto stage = [&](const char* what, auto&& run) {
        try {
            run();
        } catch (const std::exception& e) {
            problems.push_back({what, "", "", std::string("the check of these files stopped: ") + e.what()});
        }
    };
    stage("bundle", [&] {
        auto& model = KorvelModel::inst();
        const auto& load = model.GetLoadProblems();
        // Added directly rather than through Checker::Add, so these files do not enter _reported
        // and cannot silence a template warning.
        problems.insert(problems.end(), load.begin(), load.end());
        check.Levels(model);
        check.RandRoads(model);
        check.Ranges(model);
        check.Upgrades(model);
        check.Skins(model);
        check.Resources(model.RoadResTable(), "bundle/roadResData");
        check.Resources(model.BlockResTable(), "bundle/blockResData");
    });
    // Has to precede the template and scene stages, because their files name components that are
    // looked up by type.
    RegisterGameComponents();
    // Resources before the templates that use them: a piece is not blamed for a broken material.
    stage("Material", [&] { check.Materials(); });
    stage("Prefabs", [&] { check.Templates(KorvelModel::inst()); });
    stage("Scenes/Preload", [&] {
        check.SceneCarries("Preload",
                           {{"GameInit", "starts the game"},
                            {"Core", "drives the timers"},
                            {"MainThreadDispatcher", "hands the services' answers to the game"},
                            {"AdAgent", "runs the ads"},
                            {"FGUIInit", "sets up the UI toolkit"},
                            {"InitPreload", "reads the translations and opens the preload window"}});
    });
    stage("Scenes/Demo", [&] {
        // Shares a stage with the call after it, so an exception here skips that one too. It also
        // runs ValidateScene for this scene, which SceneCarries leaves out for "Demo".
        check.RaceScene();
        check.SceneCarries("Demo", {{"InitLobby", "hears the preload window finish"},
                                    {"GameLobbyPanel", "builds the ad set-up frame"}});
    });
    stage("UI", [&] {
        for (auto& p : UIPackageCheck::Run()) problems.push_back(std::move(p));
    });
    stage("Langue", [&] {
        for (auto& p : LangueCheck::Run()) problems.push_back(std::move(p));
    });
    stage("cfg/AdCfg", [&] {
        for (auto& p : AdCfgReader::Check("cfg/AdCfg")) problems.push_back({"cfg/AdCfg", p.row, p.key, p.reason});
    });
    stage(DiffConfig::DIFF_DATA_PATH, [&] {
        for (auto& [key, reason] : DiffConfig::Check()) problems.push_back({DiffConfig::DIFF_DATA_PATH, "", key, reason});
    });
    return problems;
}
