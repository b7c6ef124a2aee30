/*
 * Builds one level without playing it and prints its track segments as a JSON array. It selects
 * the level, loads the race scene and reads the finished pieces from the race control. Logged
 * errors are collected meanwhile and go to stderr, so stdout holds nothing but the JSON this code
 * prints.
 */
#include "tools/sim/TrackReport.h"

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "game/main/HeadlessGame.h"
#include "game/progress/KorvelModel.h"
#include "game/race/GameControl.h"
#include "game/race/RoadPrefabItem.h"

namespace {

nlohmann::json Vec(const glm::vec3& v) { return {v.x, v.y, v.z}; }

} // namespace

int TrackReport::Run(const SimOptions& options, int level) {
    std::string errors;
    // Added before the game is created, so that errors from its setup are caught as well. It
    // writes to the local string, so it has to be removed before this function returns.
    int receiver = eng::Log::AddReceiver([&](eng::LogLevel lvl, const std::string& text) {
        if (lvl >= eng::LogLevel::Error) errors += text + "\n";
    });
    HeadlessGame game({KORVEL_ASSETS_DIR, options.assets, std::nullopt, options.seed});
    // The level must be chosen before the scene loads, because the load builds the track.
    KorvelModel::inst().SetLevel(level);
    bool loaded = game.LoadScene("Demo");
    eng::Log::RemoveReceiver(receiver);

    auto* control = GameControl::inst();
    // A missing race control counts as an empty track, so both end in the failure branch below.
    auto items = control ? control->RoadItems() : std::vector<RoadPrefabItem*>{};
    if (!loaded || items.empty()) {
        std::fprintf(stderr, "korvel-sim track: level %d could not be built\n%s", level,
                     errors.empty() ? "(no reason was logged)\n" : errors.c_str());
        return 1;
    }
    nlohmann::json out = nlohmann::json::array();
    // The track is kept from the end back to the start; designers read it forwards.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        RoadPrefabItem* item = *it;
        nlohmann::json colliders = nlohmann::json::array();
        for (auto* c : item->GetGameObject()->GetComponents<eng::BoxCollider>()) {
            auto b = c->GetBounds();
            colliders.push_back({{"center", Vec(b.center)}, {"size", Vec(b.size)}});
        }
        // Negative ids mean that there is no road or block id, and they are written as null.
        out.push_back({
            {"roadId", item->RoadId() < 0 ? nlohmann::json(nullptr) : nlohmann::json(item->RoadId())},
            {"roadType", RoadTypeName(item->roadType)},
            {"roadIndex", item->RoadIndex()},
            {"position", Vec(item->GetTransform().Position())},
            {"nextStartPoint", Vec(item->NextStartPoint()->GetTransform().Position())},
            {"calcHeight", item->CalcHeight()},
            {"blockId", item->BlockId() < 0 ? nlohmann::json(nullptr) : nlohmann::json(item->BlockId())},
            {"groundColliders", colliders},
        });
    }
    std::printf("%s\n", out.dump(2).c_str());
    // A track that was built despite logged errors still counts as a success, but the errors are
    // shown.
    if (!errors.empty()) std::fprintf(stderr, "%s", errors.c_str());
    return 0;
}
