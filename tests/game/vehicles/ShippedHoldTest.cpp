// Racers held by the shipped obstacles: a stuck racer must stay at the obstacle until it
// changes shape, not roll back down the frictionless road; and a hull must not be held
// where one water runs straight into another.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "game/main/HeadlessGame.h"
#include "game/race/GameControl.h"
#include "game/race/RoadPrefabItem.h"
#include "game/vehicles/PlayerControl.h"
#include "tests/game/vehicles/ShippedTrack.h"

namespace {

using vehicletest::LayTrack;

struct HoldCase {
    std::string roadInfo; // the second segment is the obstacle or the second water
    PlayerType shape;
    bool afloat;          // starts 2 into the first segment at its water speed, else at the start
    float speed;
};

struct Outcome {
    float obstacleZ = 0, endZ = 0;
    float furthest = 0, last = 0, lastVz = 0;
    bool stuck = false;
};

Outcome Drive(const HoldCase& c, int steps) {
    Outcome run;
    HeadlessGame game({KORVEL_ASSETS_DIR, {}, std::nullopt, 1});
    RoadPrefabItem* second = LayTrack(game, c.roadInfo, c.shape, std::to_string(static_cast<int>(c.shape)));
    if (!second) return run;
    auto* control = GameControl::inst();
    auto* racer = control->GetPlayer(PlayerControlType::Normal);
    run.obstacleZ = second->GetTransform().Position().z;
    run.endZ = second->NextStartPoint()->GetTransform().Position().z;
    if (c.afloat) {
        const glm::vec3 first = control->GetCurRoadItem({0.0f, 0.0f, run.obstacleZ - 1})->GetTransform().Position();
        racer->GetTransform().SetPosition({racer->GetTransform().Position().x, first.y, first.z + 2});
    }
    control->StartGame();
    if (c.afloat) racer->GetComponent<eng::Rigidbody>()->SetVelocity({0.0f, 0.0f, c.speed});
    for (int step = 0; step < steps; ++step) {
        game.Runner().Step();
        auto* r = control->GetPlayer(PlayerControlType::Normal);
        if (!r) continue;
        run.last = r->GetTransform().Position().z;
        run.furthest = std::max(run.furthest, run.last);
        run.lastVz = r->GetCurVelocityZ();
        run.stuck = r->IsBlock();
    }
    return run;
}

std::string Name(const HoldCase& c) { return PlayerTypeName(c.shape) + " on " + c.roadInfo; }

TEST(ShippedHoldTest, ARacerHeldByAnObstacleComesToRestAtIt) {
    // The car at the escalator (level 5) and the boat at the pool bank (level 2) are held
    // on entering and slide back off the slope; five seconds later they must still be there.
    const HoldCase cases[] = {
        {"1,24,1", PlayerType::Car, false, 0.0f},
        {"6,15,1", PlayerType::Boat, true, 13.0f},
        {"6,15,1", PlayerType::Canoe, true, 10.0f},
    };
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(Name(c));
        const Outcome run = Drive(c, 250);
        ASSERT_GT(run.obstacleZ, 0.0f);
        EXPECT_TRUE(run.stuck);
        EXPECT_GT(run.furthest, run.obstacleZ - 1.0f);
        EXPECT_GT(run.last, run.obstacleZ - 2.0f);
        EXPECT_NEAR(run.lastVz, 0.0f, 0.05f);
    }
}

TEST(ShippedHoldTest, AHullFloatsOnFromPoolIntoSwampAndBack) {
    const HoldCase cases[] = {
        {"5,34,1", PlayerType::Canoe, true, 10.0f},
        {"34,5,1", PlayerType::Canoe, true, 12.0f},
        {"5,34,1", PlayerType::Boat, true, 13.0f},
    };
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(Name(c));
        const Outcome run = Drive(c, 300);
        ASSERT_GT(run.obstacleZ, 0.0f);
        EXPECT_GT(run.furthest, run.endZ);
    }
}

} // namespace
