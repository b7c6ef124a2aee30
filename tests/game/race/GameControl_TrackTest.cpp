/*
 * Builds tracks from level descriptors and checks the segments, blocks and ground colliders that
 * result, as well as the lookup of the segment at a position. WriteLevel stores the level, Build
 * sets up the race, and Track lists the segments from start to End, while gc->RoadItems holds them
 * End first. A descriptor is a road id with an optional height step (+ or -) and an optional block
 * (#). A bad level ends the set-up with no segments and no racers, whereas a road without a usable
 * template is merely left out.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/race/BlockPrefabItem.h"
#include "game/race/RaceFixture.h"
#include "support/LogCapture.h"

namespace {

using test::RaceFixture;
using TrackTest = RaceFixture;

std::vector<eng::BoxCollider*> Slabs(RoadPrefabItem* item) {
    // Looks at the segment's own object only, so colliders on its children are not counted as
    // slabs.
    return item->GetGameObject()->GetComponents<eng::BoxCollider>();
}

TEST_F(TrackTest, HeightStepsRaiseOrLowerTheNextSegment) {
    struct Case {
        const char* roadInfo;
        float secondY;
    };
    // A step lifts the segments after the one that names it, the End segment included. With 12+3+4
    // only the first step counts, so the result is 3 and not 7.
    for (auto c : {Case{"12+2,3", 2.0f}, Case{"12-2,3", -2.0f}, Case{"12+3+4,3", 3.0f}, Case{"12,3", 0.0f}}) {
        SCOPED_TRACE(c.roadInfo);
        // Clears the scene left by the previous case before the next track is built.
        eng::SceneManager::Main().UnloadAll();
        WriteLevel(c.roadInfo);
        Build();
        auto track = Track();
        ASSERT_EQ(track.size(), 4u);
        EXPECT_FLOAT_EQ(track[1]->GetTransform().Position().z, 10.0f);
        EXPECT_EQ(track[1]->CalcHeight(), static_cast<int>(c.secondY));
        EXPECT_EQ(track[2]->GetTransform().Position(), glm::vec3(0.0f, c.secondY, 20.0f));
        EXPECT_EQ(track[2]->roadType, RoadType::Pool);
        for (size_t i = 0; i < track.size(); ++i) EXPECT_EQ(track[i]->RoadIndex(), static_cast<int>(i));
        EXPECT_EQ(track[3]->roadType, RoadType::End);
        EXPECT_EQ(gc->EndRoadPos(), glm::vec3(0.0f, c.secondY, 32.0f));
    }
}

TEST_F(TrackTest, BlocksGoOnTheBlockPointWithItsRotation) {
    // Height and block may come in either order: 7-3#1 and 7#0-3 both lower the track by 3.
    WriteLevel("7-3#1,7#0-3,12,3#0");
    Build();
    auto track = Track();
    ASSERT_EQ(track.size(), 6u);
    EXPECT_EQ(track[1]->CalcHeight(), -3);
    EXPECT_EQ(track[2]->CalcHeight(), -3);
    auto* block = track[1]->GetGameObject()->GetComponentInChildren<BlockPrefabItem>();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetGameObject()->Parent(), track[1]->GetGameObject());
    const auto& point = track[1]->BlockPoint()->GetTransform();
    EXPECT_EQ(block->GetTransform().Position(), point.Position());
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1, not the components.
    EXPECT_NEAR(std::abs(glm::dot(block->GetTransform().Rotation(), point.Rotation())), 1.0f, 1e-5f);
    EXPECT_NE(track[2]->GetGameObject()->GetComponentInChildren<BlockPrefabItem>(), nullptr);
    EXPECT_EQ(track[3]->GetGameObject()->GetComponentInChildren<BlockPrefabItem>(), nullptr) << "12 names none";
    EXPECT_EQ(track[4]->GetGameObject()->GetComponentInChildren<BlockPrefabItem>(), nullptr)
        << "a segment without blockPoint gets no block";
}

TEST_F(TrackTest, MissingOrBrokenTemplatesSkipTheWholeDescriptor) {
    // Has to exist before Build to catch the lines written during the set-up.
    test::LogCapture log;
    // Roads 14 and 13 drop out, which leaves start, Normal, Pool and End. The pool follows
    // directly at z 20 with index 2, so a skipped road leaves no gap in positions or indices, and
    // its +5 does not lift what comes after.
    WriteLevel("1,14+5#0,13,2");
    Build();
    auto track = Track();
    ASSERT_EQ(track.size(), 4u);
    EXPECT_EQ(track[2]->roadType, RoadType::Pool);
    EXPECT_EQ(track[2]->GetTransform().Position(), glm::vec3(0.0f, 0.0f, 20.0f)) << "the skipped height is lost";
    EXPECT_EQ(track[2]->RoadIndex(), 2);
    EXPECT_TRUE(log.Has("Failed to load resource   Prefabs/Roads/Road_Missing", eng::LogLevel::Warning));
    EXPECT_TRUE(log.Has("road 13", eng::LogLevel::Error));
    EXPECT_NE(gc->GetPlayer(PlayerControlType::Normal), nullptr);
}

TEST_F(TrackTest, ABadDescriptorStopsTheSetUpWithOneLineAndNothingHalfMade) {
    for (const char* roadInfo : {"1,12+,2", "1,12#", "12--3", "", "1,+2"}) {
        SCOPED_TRACE(roadInfo);
        eng::SceneManager::Main().UnloadAll();
        WriteLevel(roadInfo);
        test::LogCapture log;
        Build();
        EXPECT_EQ(log.Count("@GameControl->InitRoad level 1", eng::LogLevel::Error), 1) << log.All();
        EXPECT_TRUE(gc->RoadItems().empty());
        EXPECT_EQ(gc->GetPlayer(PlayerControlType::Normal), nullptr);
        // Destroyed objects leave only when the frame ends, so segments made and then thrown away
        // would still be counted here. Four children therefore mean that none were made, even
        // where the first entry was valid.
        EXPECT_EQ(race->ChildCount(), 4u + 0u) << "only the markers (destroyed objects leave at frame end)";
        gc->StartGame();
        EXPECT_EQ(gc->GameState(), GameProcessState::WaitStart) << "no racers: StartGame is ignored";
    }
}

TEST_F(TrackTest, OneSlabUnderARunOfFlatGroundOnTheSegmentThatEndsIt) {
    // Start (flat), Pool, three Normal, Pool.
    WriteLevel("2,1,1,1,2");
    Build();
    auto track = Track();
    ASSERT_EQ(track.size(), 7u);
    // Flat segments carry no slab themselves; the first segment after the run does. The End
    // segment has none because it follows a pool, so no run is open there.
    for (int i : {2, 3, 4, 6}) EXPECT_TRUE(Slabs(track[i]).empty()) << i;
    ASSERT_EQ(Slabs(track[1]).size(), 1u) << "the start segment's run ends at the first pool";
    auto slabs = Slabs(track[5]);
    ASSERT_EQ(slabs.size(), 1u);
    // The slab is placed relative to the pool at z 52: centre 52 - 15 = 37 with length 30 covers
    // 22 to 52, the three Normal segments. Its centre lies 0.5 down with height 1, so the top is
    // level with the ground.
    EXPECT_EQ(slabs[0]->Center(), glm::vec3(0.0f, -0.5f, -15.0f));
    EXPECT_EQ(slabs[0]->Size(), glm::vec3(100.0f, 1.0f, 30.0f));
    auto bounds = slabs[0]->GetBounds();
    EXPECT_NEAR(bounds.Max().y, 0.0f, 1e-5f);
    EXPECT_NEAR(bounds.Min().z, 22.0f, 1e-5f);
    EXPECT_NEAR(bounds.Max().z, 52.0f, 1e-5f);
}

TEST_F(TrackTest, AHeightStepOnFlatGroundHandsTheSlabToTheNextSegment) {
    WriteLevel("2,1+2,1,2");
    Build();
    auto track = Track();
    ASSERT_EQ(track.size(), 6u);
    EXPECT_TRUE(Slabs(track[2]).empty());
    // A slab is flat and cannot follow a step, so the run is closed at the first raised segment.
    auto forced = Slabs(track[3]);
    ASSERT_EQ(forced.size(), 1u) << "flat, but forced to carry the first run";
    // This segment lies at height 2 while the run it closes lies at 0, so the centre goes down by
    // the step as well: 2 - 2.5 = -0.5, and half a unit above that is the top at 0.
    EXPECT_EQ(forced[0]->Center(), glm::vec3(0.0f, -2.5f, -5.0f));
    EXPECT_NEAR(forced[0]->GetBounds().Max().y, 0.0f, 1e-5f) << "its top at the first run's height";
    auto next = Slabs(track[4]);
    ASSERT_EQ(next.size(), 1u) << "a new run began at the raised segment";
    // The new run has the height of its carrier, so the usual -0.5 is enough: 2 - 0.5 + 0.5 = 2.
    EXPECT_EQ(next[0]->Center(), glm::vec3(0.0f, -0.5f, -5.0f));
    EXPECT_NEAR(next[0]->GetBounds().Max().y, 2.0f, 1e-5f);
}

TEST_F(TrackTest, ATrackEndingOnFlatGroundPutsTheLastSlabOnTheEndSegment) {
    WriteLevel("2,1");
    Build();
    auto track = Track();
    ASSERT_EQ(track.size(), 4u);
    // No later segment could close the run, so the End segment takes it; without this the last 10
    // units would have no slab.
    auto slabs = Slabs(track[3]);
    ASSERT_EQ(slabs.size(), 1u);
    EXPECT_EQ(slabs[0]->Size(), glm::vec3(100.0f, 1.0f, 10.0f));
}

TEST_F(TrackTest, TheQueryFavoursTheLaterSegmentAndLooksIntoNestedOnes) {
    // Start 0-10, Normal 10-20, UpStairs 20-26 (counts from 19.5), Nested bridge 26-36 with a
    // plank 30-33 inside, End 36-46.
    WriteLevel("1,8,9");
    Build();
    auto track = Track();
    ASSERT_EQ(track.size(), 5u);
    struct Case {
        float z;
        RoadType type;
    };
    // 19.7 lies both in the Normal segment, which ends at 20, and in the early range of the
    // stairs, and the later segment wins. At 31 the nested plank wins over the bridge around it,
    // and at 34, past the plank, the bridge answers again.
    for (auto c : {Case{5.0f, RoadType::Normal}, Case{19.4f, RoadType::Normal}, Case{19.7f, RoadType::UpStairs},
                   Case{27.0f, RoadType::Bridge}, Case{31.0f, RoadType::SinglePlank},
                   Case{34.0f, RoadType::Bridge}, Case{40.0f, RoadType::End}}) {
        auto* item = gc->GetCurRoadItem({2.0f, 1.0f, c.z});
        ASSERT_NE(item, nullptr) << c.z;
        EXPECT_EQ(item->roadType, c.type) << c.z;
    }
    EXPECT_EQ(gc->GetCurRoadItem({0, 0, 19.7f}), track[2]);
    // Both ends of a range are exclusive, so exactly 0 and exactly 46 find nothing, just like
    // positions outside the track.
    for (float z : {-1.0f, 0.0f, 46.0f, 50.0f}) EXPECT_EQ(gc->GetCurRoadItem({0, 0, z}), nullptr) << z;
}

// The segment a walk over the whole track finds: the last one holding z, or a nested one in it.
RoadPrefabItem* WalkedRoadItem(const std::vector<RoadPrefabItem*>& endFirst, float z) {
    // A segment without a next start point holds nothing, and neither does one whose end lies
    // behind its start, since no z is then above the one and below the other.
    auto holds = [z](RoadPrefabItem* r) {
        const float start = r->GetTransform().Position().z + GameControl::GetCheckStartOffset(r->roadType);
        return r->NextStartPoint() && start < z && z < r->NextStartPoint()->GetTransform().Position().z;
    };
    // The list runs from the End segment backwards, so the first hit is the last segment along the
    // track.
    for (auto* item : endFirst) {
        if (!holds(item)) continue;
        // The search in the children also returns the item itself, which has to be passed over or
        // it would hide the nested segments.
        for (auto* nested : item->GetGameObject()->GetComponentsInChildren<RoadPrefabItem>())
            if (nested != item && holds(nested)) return nested;
        return item;
    }
    return nullptr;
}

TEST_F(TrackTest, TheQueryOnALongTrackFindsWhatAWalkOverEverySegmentFinds) {
    // Besides the fixture's segments: a meadow of 2 counted from 3 before it, and one whose
    // end marker lies behind it, so ranges overlap and run backwards.
    overlay.Write("bundle/roadResData.json", R"({"1": {"resId": "1", "resName": "Road_Normal_10"},
        "2": {"resId": "2", "resName": "Road_Pool_12"}, "8": {"resId": "8", "resName": "Road_UpStairs_4"},
        "9": {"resId": "9", "resName": "Road_Bridge_Nested"}, "20": {"resId": "20", "resName": "Meadow_2"},
        "21": {"resId": "21", "resName": "Back_4"}})");
    // Makes a bare template whose next segment starts at the given length. A negative length puts
    // that point behind the segment, so the track steps back.
    auto road = [](int type, float length) {
        return R"({"components": [{"type": "RoadPrefabItem", "fields": {"NextStartPoint": "Next", "roadType": )" +
               std::to_string(type) + R"(}}], "children": [{"name": "Next", "position": [0, 0, )" +
               std::to_string(length) + "]}]}";
    };
    overlay.Write("Prefabs/Roads/Meadow_2.json", road(static_cast<int>(RoadType::GrassLand), 2));
    overlay.Write("Prefabs/Roads/Back_4.json", road(static_cast<int>(RoadType::Normal), -4));
    std::string roadInfo = "1";
    // A round has ten segments, so 1 + 60 * 10 plus start and End makes 603. The short meadows
    // reach back over their neighbours, and the -4 segments make starts run backwards, so a search
    // that relies on ascending, separate ranges would go wrong here.
    for (int i = 0; i < 60; ++i) roadInfo += ",8,20,9,20,20,2,21,1,21,21";
    WriteLevel(roadInfo);
    Build();
    const auto endFirst = gc->RoadItems();
    ASSERT_EQ(endFirst.size(), 603u);
    // The End segment is 10 long, so the sweep goes on 2 past the track, as it begins 5 before it.
    const float end = gc->EndRoadPos().z + 12.0f;
    int found = 0;
    for (float z = -5.0f; z < end; z += 0.05f) {
        RoadPrefabItem* expected = WalkedRoadItem(endFirst, z);
        ASSERT_EQ(gc->GetCurRoadItem({0.0f, 0.0f, z}), expected) << "at z " << z;
        found += expected != nullptr;
    }
    // Guards against a comparison that passes only because both sides keep finding nothing.
    EXPECT_GT(found, 1000);
}

TEST_F(TrackTest, CheckStartOffsetsAndFlatGround) {
    EXPECT_FLOAT_EQ(GameControl::GetCheckStartOffset(RoadType::UpStairs), -0.5f);
    EXPECT_FLOAT_EQ(GameControl::GetCheckStartOffset(RoadType::PoolSteep), -0.2f);
    EXPECT_FLOAT_EQ(GameControl::GetCheckStartOffset(RoadType::RockClimb), -0.6f);
    EXPECT_FLOAT_EQ(GameControl::GetCheckStartOffset(RoadType::GrassLand), -3.0f);
    EXPECT_FLOAT_EQ(GameControl::GetCheckStartOffset(RoadType::Pool), 0.0f);
    int flat = 0;
    // Goes through every road type, so a type added to or dropped from the flat ones changes the
    // sum.
    for (int t = 0; t < kRoadTypeCount; ++t) flat += GameControl::IsNeedCreateColliderRoad(static_cast<RoadType>(t));
    EXPECT_EQ(flat, 5);
    EXPECT_TRUE(GameControl::IsNeedCreateColliderRoad(RoadType::RailWay));
    EXPECT_FALSE(GameControl::IsNeedCreateColliderRoad(RoadType::Pool));
}

TEST_F(TrackTest, DescriptorParsingDelegatesAndThrowsOnBadNumbers) {
    auto a = GameControl::ParsePrefabInfo("7#1+2");
    auto b = GameControl::ParsePrefabInfo("7+2#1");
    EXPECT_EQ(a.roadId, 7);
    EXPECT_EQ(a.calcHeight, 2);
    EXPECT_EQ(a.blockId, 1);
    EXPECT_EQ(b.roadId, 7);
    EXPECT_EQ(b.calcHeight, 2);
    EXPECT_EQ(b.blockId, 1);
    EXPECT_EQ(GameControl::ParsePrefabBlockInfo("12#0"), 0);
    // No block is -1 because 0 is a valid block id, as the line above shows.
    EXPECT_EQ(GameControl::ParsePrefabBlockInfo("12"), -1);
    EXPECT_THROW(GameControl::ParsePrefabCalcHeightInfo("12+"), GameControl::RoadParseError);
    EXPECT_THROW(GameControl::ParsePrefabRoadInfo("+2"), GameControl::RoadParseError);
}

TEST_F(TrackTest, AGeneratedTrackNeverDrawsTheSameShapeTwiceInARow) {
    // Shape 2 weighs 0 and 6 may not follow itself: one group, whatever the seed.
    WriteLevel("1", 4, "2,6", "0,5");
    for (uint32_t seed : {1u, 2u, 3u, 99u}) {
        SCOPED_TRACE(seed);
        eng::SceneManager::Main().UnloadAll();
        KorvelModel::ResetInstance();
        // Comes after the reset, which would drop the level chosen before it.
        KorvelModel::inst().SetLevel(48);
        eng::Random::InitState(seed);
        Build();
        auto track = Track();
        ASSERT_EQ(track.size(), 3u) << "start, the one Normal of shape 6's group, end";
        EXPECT_EQ(track[1]->roadType, RoadType::Normal);
        EXPECT_EQ(track[2]->RoadIndex(), 2);
    }
}

TEST_F(TrackTest, ShapeAndWeightListsComeFromTheLevel) {
    WriteLevel("1", 0, "2,6,1", "3,0,2");
    Build();
    // The lists keep the level's order, so a shape and its weight share an index: Wing, at index
    // 1, has weight 0.
    EXPECT_EQ(gc->GetAllPlayerTypeList(), (std::vector<PlayerType>{PlayerType::Car, PlayerType::Wing, PlayerType::Boat}));
    EXPECT_EQ(gc->GetAllRandWeightList(), (std::vector<int>{3, 0, 2}));
    // None as the previous shape bars nothing, so a group can be drawn for the start of a track.
    EXPECT_FALSE(gc->GetRandRoadInfo(PlayerType::None) == std::nullopt);
}

TEST_F(TrackTest, AGeneratedTrackStopsAtTheSegmentsATrackHolds) {
    std::string group = "1";
    // A group of 30 segments: 33 groups make 990, and one more would pass the 1000 a track holds.
    // Groups are added whole or not at all.
    for (int i = 1; i < 30; ++i) group += ",1";
    overlay.Write("bundle/randRoadData.json", R"([{"playerType": 2, "roadInfo": ")" + group +
                                                  R"(", "randWeight": 1}, {"playerType": 6, "roadInfo": ")" +
                                                  group + R"(", "randWeight": 1}])");
    // Two shapes with equal weights, so there is another one to draw after each group and only the
    // segment limit can stop the track.
    WriteLevel("1", LevelData::MAX_RAND_CNT, "2,6", "1,1");
    KorvelModel::inst().SetLevel(48);
    test::LogCapture log;
    Build();
    EXPECT_EQ(gc->RoadItems().size(), 33u * 30u + 2u) << "start, 33 whole groups, end";
    EXPECT_TRUE(
        log.Has("the track stops after 33 groups, at the 1000 segments a track holds", eng::LogLevel::Error))
        << log.All();
    // Reaching the limit logs an error but does not end the set-up: the shortened track still gets
    // its racers.
    EXPECT_NE(gc->GetPlayer(PlayerControlType::Normal), nullptr);
}

TEST_F(TrackTest, WeightsAddingUpPastADrawEndTheSetUp) {
    // Each weight fits a signed 32-bit integer, whose largest value is 2147483647, but their sum
    // of 4000000000 does not. The set-up ends before a draw from such a range.
    WriteLevel("1", 2, "2,6", "2000000000,2000000000");
    KorvelModel::inst().SetLevel(48);
    test::LogCapture log;
    Build();
    EXPECT_TRUE(log.Has("randWeight \"2000000000,2000000000\" adds up to more than a draw holds",
                        eng::LogLevel::Error))
        << log.All();
    EXPECT_TRUE(gc->RoadItems().empty());
}

TEST_F(TrackTest, ABadShapeListInAGeneratedLevelEndsTheSetUp) {
    // A generated track draws its groups by shape, so a shape that is not a number leaves nothing
    // to build from, even though the road descriptor itself is valid.
    WriteLevel("1", 2, "2,x", "1,1");
    KorvelModel::inst().SetLevel(48);
    test::LogCapture log;
    Build();
    EXPECT_TRUE(log.Has("playerInfo \"2,x\"", eng::LogLevel::Error)) << log.All();
    EXPECT_TRUE(gc->RoadItems().empty());
    EXPECT_EQ(gc->GetPlayer(PlayerControlType::Normal), nullptr);
}

} // namespace
