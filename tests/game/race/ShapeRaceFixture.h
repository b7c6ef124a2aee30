#pragma once
// The race fixture with a segment template of every terrain type and a vehicle of every
// shape, for the shape-change, opponent and bot tests. Segments come from the base
// fixture's ids plus 100 + n: a plain 10-long segment of RoadType n with a block point.
// Every shape but Train has a vehicle; they stand still (kinematic) unless
// `movingVehicles` is set before SetUp.
#include <any>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/TimeSource.h"
#include "game/app/Message.h"
#include "game/app/MsgType.h"
#include "game/race/RaceFixture.h"
#include "game/vehicles/PlayerControl.h"

namespace test {

struct ShapeRaceFixture : RaceFixture {
    void SetUp() override {
        RaceFixture::SetUp();
        std::string res = R"({"1": {"resId": "1", "resName": "Road_Normal_10"},
                              "2": {"resId": "2", "resName": "Road_Pool_12"})";
        for (int n = 0; n <= 22; ++n) {
            const std::string name = "Road_T" + std::to_string(n);
            overlay.Write("Prefabs/Roads/" + name + ".json",
                          R"({"name": ")" + name +
                              R"(", "components": [{"type": "RoadPrefabItem", "fields": {"NextStartPoint": "NextStartPoint", "blockPoint": "BlockPoint", "roadType": )" +
                              std::to_string(n) +
                              R"(}}], "children": [{"name": "NextStartPoint", "position": [0, 0, 10]}, {"name": "BlockPoint", "position": [0, 0, 5]}]})");
            const std::string id = std::to_string(100 + n);
            res += ", \"" + id + "\": {\"resId\": \"" + id + "\", \"resName\": \"" + name + "\"}";
        }
        overlay.Write("bundle/roadResData.json", res + "}");
        const std::pair<const char*, PlayerType> vehicles[] = {
            {"Boat", PlayerType::Boat},         {"Car", PlayerType::Car},          {"Plane", PlayerType::Plane},
            {"Bike", PlayerType::Bike},         {"Wing", PlayerType::Wing},        {"Zuandiji", PlayerType::Zuandiji},
            {"Snowmobile", PlayerType::Snowmobile}, {"BoatN", PlayerType::Canoe}, {"Sandcar", PlayerType::SandCar},
            {"Moto", PlayerType::MotoCycle},    {"Weeder", PlayerType::Weeder}};
        for (auto [name, type] : vehicles)
            overlay.Write(std::string("Prefabs/Players/") + name + ".json",
                          R"({"name": "V", "components": [{"type": "Rigidbody", "fields": {"useGravity": false, "isKinematic": )" +
                              std::string(movingVehicles ? "false" : "true") + R"(}},
                              {"type": "BoxCollider", "fields": {"size": [0.5, 1, 0.5]}},
                              {"type": "PlayerControl", "fields": {"_playerType": )" +
                              std::to_string(static_cast<int>(type)) + "}}]}");
        Message::AddListener(MsgType::CHANGE_GUIDE,
                             [this](const std::any& a) { guides.push_back(std::any_cast<PlayerType>(a)); });
    }
    void TearDown() override {
        GameControl::SetRaceOverride(std::nullopt);
        RaceFixture::TearDown();
    }

    // Start 0-10, then the descriptors 10 long each from z 10, then End.
    void Race(const std::string& roadInfo, const std::string& shapes,
              std::vector<std::pair<PlayerControlType, PlayerType>> racers = {}) {
        eng::SceneManager::Main().UnloadAll();
        if (racers.empty())
            GameControl::SetRaceOverride(std::nullopt);
        else
            GameControl::SetRaceOverride(GameControl::RaceOverride{std::nullopt, racers});
        WriteLevel(roadInfo, 0, shapes);
        Build();
    }
    PlayerControl* Put(PlayerControlType ctrl, float z, float y = 0.0f) {
        PlayerControl* racer = gc->GetPlayer(ctrl);
        racer->GetTransform().SetPosition({0.0f, y, z});
        return racer;
    }
    static void WaitWall(double seconds) { eng::Clock::Main().Virtual()->Advance(seconds); }

    // Every CHANGE_GUIDE payload, in order.
    std::vector<PlayerType> guides;
    // Vehicles with a dynamic body (no world gravity), so velocities can be set.
    bool movingVehicles = false;
};

} // namespace test
