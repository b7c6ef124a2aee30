/*
 * Feeds damaged game data to the data check and expects each fault to be named. The DataCheckTest
 * cases run the check in this process over a temporary overlay directory and search the joined
 * problem texts for expected fragments. OverlayCaseTest instead takes one row of kOverlayCases,
 * edits a copy of the shipped JSON, and starts the built game twice as a child process, once to
 * check and once to race. An abort or a hang there ends the child and becomes an exit code, not
 * the end of the tests.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <regex>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "game/main/DataCheck.h"
#include "game/progress/KorvelModel.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

struct DataCheckTest : ::testing::Test {
    test::TempDir overlay;
    // A file written to the overlay takes the place of the shipped one at the same relative path;
    // the rest still comes from the shipped assets.
    void SetUp() override { eng::Resources::SetRoots(KORVEL_ASSETS_DIR, overlay.Path()); }
    void TearDown() override {
        // The model may hold tables read through this test's overlay, so the next test must start
        // with a new one.
        KorvelModel::ResetInstance();
        eng::Resources::SetRoots({}, {});
    }
    static std::string Joined(const std::vector<DataProblem>& problems) {
        std::string out;
        for (auto& p : problems) out += p.Text() + "\n";
        return out;
    }
    // Every expected line is among the check's problems.
    static void ExpectReported(std::initializer_list<const char*> expected) {
        // Runs the check anew on each call, so overlays have to be written first. Further problems
        // beside the expected ones are allowed.
        const std::string text = Joined(DataCheck::Run());
        for (auto line : expected)
            EXPECT_NE(text.find(line), std::string::npos) << "missing: " << line << "\n" << text;
    }
};

TEST_F(DataCheckTest, TheShippedTablesAreSound) {
    auto problems = DataCheck::Run();
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST_F(DataCheckTest, ABrokenOverlayIsReportedWithFileRowKeyAndReason) {
    // Row 0 ends a descriptor in a plus sign with no height after it, row 1 has an unknown shape
    // as well as unknown road and block ids, and row 2 has a negative weight.
    overlay.Write("bundle/randRoadData.json", R"([
        {"playerType": 2, "roadInfo": "1,12+,3", "randWeight": 1},
        {"playerType": 0, "roadInfo": "9999#77", "randWeight": 1},
        {"playerType": 2, "roadInfo": "1", "randWeight": -2}])");
    // Key "2" is left out, and both rows describe the same skin, reported as 201.
    overlay.Write("bundle/skinData.json", R"({"1": {"playerType": 2, "skinType": 1}, "3": {"playerType": 2, "skinType": 1}})");
    // The closing bracket of the list is left out, so the text cannot be parsed at all.
    overlay.Write("bundle/aiChangeData.json", "[{\"minLevel\": 1, \"maxLevel\": 10, \"earlyRate\": 140}");
    ExpectReported({
        "bundle/randRoadData row [0] key \"roadInfo\": descriptor \"12+\": height step \"+\" is not a number",
        "bundle/randRoadData row [1] key \"playerType\": shape 0 is not a vehicle shape",
        "bundle/randRoadData row [2] key \"randWeight\": integer -2 is outside 0 to 10000; row skipped",
        "road id 9999 is not in bundle/roadResData",
        "block id 77 is not in bundle/blockResData",
        "bundle/skinData: keys are not consecutive from \"1\"",
        "bundle/skinData row \"3\": skin 201 listed twice",
        "bundle/aiChangeData: not valid JSON at line 1",
    });
}

TEST_F(DataCheckTest, ALevelThatOffersNoShapeIsReported) {
    // Uses a prepared directory as the overlay in place of the temporary one.
    eng::Resources::SetRoots(KORVEL_ASSETS_DIR, KORVEL_TEST_DATA "/race/badPlayerInfo");
    ExpectReported({
        "bundle/levelData row \"1\" key \"playerInfo\": \"\" is not a list of integers",
        "bundle/levelData row \"2\" key \"playerInfo\": \"2,x\" is not a list of integers",
        "bundle/levelData row \"3\" key \"playerInfo\": \"\" is not a list of integers",
        "bundle/levelData row \"4\" key \"playerInfo\": shape 99 is not a vehicle shape",
    });
}

// Numbers no field holds and sizes past the limits: each names its table, row and key,
// and the row goes; a number no double holds takes its table with it.
TEST_F(DataCheckTest, NumbersAndSizesPastWhatTheGameHoldsAreReportedAndTheirRowsSkipped) {
    // One segment and a thousand more: 1001, one above the limit.
    std::string segments1001 = "1";
    for (int i = 0; i < 1000; ++i) segments1001 += ",1";
    // The extra fields are written last, so a key given twice, such as roadInfo for level 2, takes
    // the later value when parsed.
    auto level = [](int n, const std::string& fields) {
        return "\"" + std::to_string(n) + "\": {\"level\": " + std::to_string(n) +
               R"(, "playerInfo": "2,6", "randWeight": "1,1", "roadInfo": "1", "materialId": 0, )" + fields + "}";
    };
    // Level 6 is within the limits and must survive. Levels 1, 2, 3 and 7 break a rule that drops
    // the row, while 4 and 5 are reported but kept.
    overlay.Write("bundle/levelData.json",
                  "{" + level(6, R"("randCnt": 4)") + ", " + level(1, R"("randCnt": 2147483647)") + ", " +
                      level(2, R"("randCnt": 0, "roadInfo": ")" + segments1001 + "\"") + ", " +
                      level(3, R"("randCnt": 0, "playerInfo": ")" + std::string(20000, '2') + "\"") + ", " +
                      level(4, R"("randCnt": 2, "randWeight": "2000000000,1")") + ", " +
                      level(5, R"("randCnt": 100)") + ", " +
                      level(7, R"("randCnt": 123456789012345678901234567890123456789012345678901234567890)") + "}");
    // The first row has 11 segments in one group. Level 5 asks for 100 groups, so up to 1100
    // segments, above the 1000 a track holds.
    overlay.Write("bundle/randRoadData.json", R"([
        {"playerType": 2, "roadInfo": "1,1,1,1,1,1,1,1,1,1,1", "randWeight": 1},
        {"playerType": 6, "roadInfo": "1", "randWeight": 2000000000}])");
    // The coin value is 2^64 - 1, which fits an unsigned 64-bit integer but not a signed one.
    overlay.Write("bundle/coinRewardData.json",
                  R"([{"minLevel": 1, "maxLevel": 1000, "rewardMinCoin": 1, "rewardMaxCoin": 18446744073709551615}])");
    // 2^40, more than 32 bits can hold.
    overlay.Write("bundle/aiChangeData.json",
                  R"([{"minLevel": 1, "maxLevel": 1001, "earlyRate": 1099511627776, "metaRate": 0, "laterRate": 0}])");
    // 1e39 is a valid double but lies above the largest float, about 3.4e38.
    overlay.Write("bundle/aiSpeedData.json",
                  R"([{"minLevel": 1, "maxLevel": 1001, "incSpeedWeight": 1, "incSpeedVal": 1e39}])");
    // 1e400 is above even the largest double, about 1.8e308, so the check can quote it only as
    // text.
    overlay.Write("bundle/speedUpgradeData.json",
                  "[{\"playerType\": 2, \"playerLevel\": 1,\n  \"needLevel\": 2, \"needCoin\": 1e400}]");
    overlay.Write("Animations/Blink.json", R"({"states": {"Blink": {"loop": true, "length": 1e-30},
        "Late": {"events": [{"time": 1e39, "function": "OnLate"}]}}})");
    const auto text = Joined(DataCheck::Run());
    // The needCoin line uses the delimiter x because its text contains a parenthesis followed by a
    // quote, which would end a plain raw string.
    for (auto expected : {
             R"(bundle/levelData row "1" key "randCnt": integer 2147483647 is outside 0 to 100; row skipped)",
             R"(bundle/levelData row "2" key "roadInfo": 1001 segments are more than the 1000 a track holds; row skipped)",
             R"(bundle/levelData row "3" key "playerInfo": a text of 20000 bytes is longer than the 16384 a table holds; row skipped)",
             R"(bundle/levelData row "4" key "randWeight": weight 2000000000 is outside 0 to 10000)",
             R"(bundle/levelData row "5" key "randCnt": 100 groups of up to 11 segments are more than the 1000 a track holds)",
             R"(bundle/levelData row "7" key "randCnt": integer 1.2345678901234567e+59 is outside 0 to 100; row skipped)",
             R"(bundle/randRoadData row [1] key "randWeight": integer 2000000000 is outside 0 to 10000; row skipped)",
             R"(bundle/coinRewardData row [0] key "rewardMaxCoin": integer 18446744073709551615 is out of range; row skipped)",
             R"(bundle/aiChangeData row [0] key "earlyRate": integer 1099511627776 is out of range; row skipped)",
             R"(bundle/aiSpeedData row [0] key "incSpeedVal": number 1e+39 is out of range; row skipped)",
             R"x(bundle/speedUpgradeData row [0] key "needCoin": expected an integer, found the text "1e400 (out of range)"; row skipped)x",
             R"(Animations/Blink: state "Blink": a looping state lasts at least 0.001 s; its length 1e-30 is raised to that)",
             R"(Animations/Blink: state "Late".events[0]: "time": number 1e+39 is out of range; it is left out)",
         })
        EXPECT_NE(text.find(expected), std::string::npos) << "missing: " << expected << "\n" << text;
    // Loads the same overlay through the game's own model, to show that the rows reported as
    // skipped are really absent there.
    auto* levels = KorvelModel::inst().LevelTable();
    ASSERT_NE(levels, nullptr);
    for (const char* skipped : {"1", "2", "3", "7"}) EXPECT_EQ(levels->count(skipped), 0u) << skipped;
    for (const char* kept : {"4", "5", "6"}) EXPECT_EQ(levels->count(kept), 1u) << kept;
}

// --- Whatever stops a headless race is reported by the check, and the check never aborts.
// Each case overlays one broken copy of a shipped file and runs the built game twice, as a
// designer would: `korvel --check-data` and `korvel --headless` on level 1.

struct Outcome {
    // Stays -1 when the command could not be started.
    int exitCode = -1; // 128 + n for a signal, 124 for a run that did not end
    std::string output;
};

// Runs the game through the shell and collects what it prints, with errors merged into the normal
// output. The time limit is 60 seconds, followed by a kill five seconds later if the process
// ignores it.
Outcome Korvel(const std::string& args) {
    Outcome run;
    FILE* pipe = ::popen(("timeout -k 5 60 " KORVEL_BINARY " " + args + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
    // Called after the output has been read to its end; it waits for the child and returns its raw
    // wait status.
    const int status = ::pclose(pipe);
    // Follows the shell's own convention, so an abort, signal 6, reads as 134 in either case.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

json Shipped(const std::string& file) {
    // Parses the file afresh for each call, so a case can edit the result freely. A shipped file
    // that is not valid JSON would throw here.
    return json::parse(test::ReadFile(std::string(KORVEL_ASSETS_DIR) + "/" + file));
}

// Removes every match and leaves the list as it is when there is none, so a misspelt name yields
// an overlay that is not broken at all.
void EraseIf(json& list, const std::function<bool(const json&)>& drop) {
    list.erase(std::remove_if(list.begin(), list.end(), drop), list.end());
}
auto Named(const std::string& name) {
    // An element without a name compares as an empty text, so it is passed over and does not
    // throw.
    return [name](const json& j) { return j.value("name", "") == name; };
}
auto OfType(const std::string& type) {
    return [type](const json& j) { return j.value("type", "") == type; };
}
// Returns a reference into `package`, so edits through it change the package. The item has to
// exist, because the search result is used without a test.
json& Item(json& package, const std::string& name) {
    return *std::find_if(package["items"].begin(), package["items"].end(), Named(name));
}

struct OverlayCase {
    const char* name;
    const char* file;                        // below assets/, with its extension
    // Gets its own copy of the document and returns text, not JSON, so that a case can also
    // produce something no parser accepts.
    std::function<std::string(json)> broken; // the shipped file's JSON in, the overlay's text out
    bool sound = false;                      // the control: nothing to report
};

// Stops in the middle of a value and ignores the shipped document.
std::string NotJson(const json&) {
    return "{ \"name\": ";
}

// Looks at the template's root object alone; components on its children stay.
std::string WithoutComponent(json tpl, const std::string& type) {
    EraseIf(tpl["components"], OfType(type));
    return tpl.dump();
}
// The added component carries its type and no fields.
std::string WithComponent(json tpl, const std::string& type) {
    tpl["components"].push_back({{"type", type}});
    return tpl.dump();
}
std::string SceneWithout(json scene, const std::string& root) {
    EraseIf(scene["objects"], Named(root));
    return scene.dump();
}
// Sets the field in each AssetPrefabsManager of the scene, adding it if it was not there. A null
// value leaves the field present but naming nothing.
std::string SceneAssetField(json scene, const std::string& field, const json& value) {
    for (auto& o : scene["objects"])
        for (auto& c : o["components"])
            if (c["type"] == "AssetPrefabsManager") c["fields"][field] = value;
    return scene.dump();
}
// `j` as text with its "DEEP" string replaced by `deep`: nesting that deep is written as
// text, since a JSON library may recurse once per level.
std::string WithDeep(const json& j, const std::string& deep) {
    std::string text = j.dump();
    // The six characters are DEEP with its two quotes, so the inserted text becomes real JSON
    // structure and not a string. The marker must be in the document, since replace throws when
    // find reports no position.
    return text.replace(text.find("\"DEEP\""), 6, deep);
}
// Lists(3) gives [[[]]].
std::string Lists(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }
// A child object nested `depth` deep.
std::string Nested(json tpl, int depth) {
    // The marker holds the place while the levels are written as text. A depth of 2 opens two
    // objects, writes the innermost one, then closes each with a bracket and a brace.
    tpl["children"].push_back("DEEP");
    std::string deep;
    for (int i = 0; i < depth; ++i) deep += R"({"name":"x","children":[)";
    deep += R"({"name":"x"})";
    for (int i = 0; i < depth; ++i) deep += "]}";
    return WithDeep(tpl, deep);
}
// Works on its own copy of the package; the child is added to the end of the named item's
// children.
std::string UiChild(json package, const std::string& item, json child) {
    Item(package, item)["children"].push_back(std::move(child));
    return package.dump();
}

// One row for each way of breaking a file, led by the unchanged control. Names become test names,
// so they must be unique and made of letters, digits or underscores. Helpers that look something
// up rely on it being in the shipped file.
const OverlayCase kOverlayCases[] = {
    {"Unchanged", "Prefabs/Roads/Road_Normal_10.json", [](json j) { return j.dump(); }, true},
    // Tables
    {"LevelsNotJson", "bundle/levelData.json", NotJson},
    {"LevelNamesAnUnknownRoad", "bundle/levelData.json",
     [](json j) {
         // Puts an id that the road table lacks between two uses of road 3.
         j["1"]["roadInfo"] = "3,9999,3";
         return j.dump();
     }},
    {"RoadRowNamesNoTemplate", "bundle/roadResData.json",
     [](json j) {
         j["1"]["resName"] = "Road_Gone";
         return j.dump();
     }},
    {"RoadTableNotJson", "bundle/roadResData.json", NotJson},
    {"RandomRoadsNotJson", "bundle/randRoadData.json", NotJson},
    // The segments every track starts and ends with
    {"StartWithoutRoadComponent", "Prefabs/Roads/Road_Start.json",
     [](json j) { return WithoutComponent(j, "RoadPrefabItem"); }},
    {"StartWithoutMarker", "Prefabs/Roads/Road_Start.json",
     [](json j) {
         // The marker is a child object, not a component, so the children are searched.
         EraseIf(j["children"], Named("NextStartPoint"));
         return j.dump();
     }},
    {"EndWithoutRoadComponent", "Prefabs/Roads/Road_End.json",
     [](json j) { return WithoutComponent(j, "RoadPrefabItem"); }},
    {"EndNotJson", "Prefabs/Roads/Road_End.json", NotJson},
    // Segments, blocks, vehicles, effects
    {"SegmentNotJson", "Prefabs/Roads/Road_Normal_10.json", NotJson},
    {"SegmentNestedTenThousandDeep", "Prefabs/Roads/Road_Normal_10.json",
     [](json j) { return Nested(j, 10000); }},
    {"SegmentCarriesTheRaceController", "Prefabs/Roads/Road_Normal_10.json",
     [](json j) { return WithComponent(j, "GameControl"); }},
    {"SegmentCarriesTheAssetManager", "Prefabs/Roads/Road_Normal_10.json",
     [](json j) { return WithComponent(j, "AssetPrefabsManager"); }},
    {"SegmentOfNoKnownGround", "Prefabs/Roads/Road_Normal_10.json",
     [](json j) {
         // Takes the first component to be the one that holds roadType; the case depends on that
         // order in the shipped template.
         j["components"][0]["fields"]["roadType"] = 99;
         return j.dump();
     }},
    {"SegmentWithoutRoadComponent", "Prefabs/Roads/Road_Normal_10.json",
     [](json j) { return WithoutComponent(j, "RoadPrefabItem"); }},
    {"BlockNotJson", "Prefabs/Roads/Block_Wood.json", NotJson},
    {"RunnerWithoutPlayerControl", "Prefabs/Players/Player.json",
     [](json j) { return WithoutComponent(j, "PlayerControl"); }},
    {"CarSkinWithoutItsAnimationEvent", "Prefabs/Players/Car.json",
     [](json j) {
         // The event component sits on the skins one level below the root, which is why
         // WithoutComponent cannot serve here.
         for (auto& skin : j["children"]) EraseIf(skin["components"], OfType("PlayerAniEvent"));
         return j.dump();
     }},
    {"RunnerInactive", "Prefabs/Players/Player.json",
     [](json j) {
         j["active"] = false;
         return j.dump();
     }},
    {"RunnerWithoutBody", "Prefabs/Players/Player.json",
     [](json j) { return WithoutComponent(j, "Rigidbody"); }},
    {"RunnerNotJson", "Prefabs/Players/Player.json", NotJson},
    {"WinEffectNotJson", "FX/WinFX.json", NotJson},
    // The race scene
    {"SceneNotJson", "Scenes/Demo.json", NotJson},
    {"SceneWithoutRaceController", "Scenes/Demo.json", [](json j) { return SceneWithout(j, "GameControl"); }},
    {"SceneWithoutAssetManager", "Scenes/Demo.json",
     [](json j) { return SceneWithout(j, "AssetPrefabsManager"); }},
    {"SceneWithTheRaceControllerOff", "Scenes/Demo.json",
     [](json j) {
         // Disables just the first component and leaves its object active; the next case does the
         // reverse and turns off the whole object.
         for (auto& o : j["objects"])
             if (o["name"] == "GameControl") o["components"][0]["enabled"] = false;
         return j.dump();
     }},
    {"SceneWithTheRaceControllerInactive", "Scenes/Demo.json",
     [](json j) {
         for (auto& o : j["objects"])
             if (o["name"] == "GameControl") o["active"] = false;
         return j.dump();
     }},
    {"SceneWithTwoRaceControllers", "Scenes/Demo.json",
     [](json j) {
         // A copy, not a reference, because appending to the array may move its elements. The new
         // name keeps the two roots apart.
         json second = *std::find_if(j["objects"].begin(), j["objects"].end(), Named("GameControl"));
         second["name"] = "GameControl2";
         j["objects"].push_back(second);
         return j.dump();
     }},
    {"SceneNamesNoEndSegment", "Scenes/Demo.json",
     [](json j) { return SceneAssetField(j, "roadEndPrefab", "Prefabs/Roads/Road_Gone"); }},
    {"SceneNamesNoStartSegment", "Scenes/Demo.json",
     [](json j) { return SceneAssetField(j, "roadStartPrefab", nullptr); }},
    {"SceneWithoutTheAdSetUpPanel", "Scenes/Demo.json",
     [](json j) { return SceneWithout(j, "UIGameLobbyPanel"); }},
    // The first scene
    {"FirstSceneNotJson", "Scenes/Preload.json", NotJson},
    {"FirstSceneWithoutPreloadStarter", "Scenes/Preload.json",
     [](json j) { return SceneWithout(j, "InitPreload"); }},
    {"FirstSceneWithTheStartUpInactive", "Scenes/Preload.json",
     [](json j) {
         // Leaves the object in the scene but inactive, unlike the case before, which removes its
         // object.
         for (auto& o : j["objects"])
             if (o["name"] == "GameInit") o["active"] = false;
         return j.dump();
     }},
    // Materials, surfaces, animations
    {"SurfaceNotJson", "Physics/RoadCollider.json", NotJson},
    {"SurfaceOutOfRange", "Physics/RoadCollider.json",
     [](json j) {
         j["bounciness"] = 7;
         return j.dump();
     }},
    {"MaterialNotJson", "Material/green/paodao.json", NotJson},
    {"SkyBoxNotJson", "Skybox/Skybox00.json", NotJson},
    {"AnimationNotJson", "Animations/Vehicle.json", NotJson},
    {"AnimationNestedWithoutEnd", "Animations/Vehicle.json",
     [](json j) {
         // The deep value stands where a property name is expected, so a reader meets it in a
         // field it uses.
         j["states"]["DestroyAni"]["tracks"][0]["property"] = "DEEP";
         return WithDeep(j, Lists(100000));
     }},
    {"AnimationWithoutTheChangeEvent", "Animations/Vehicle.json",
     [](json j) {
         // The state itself stays, so the animation can still be loaded and only its events are
         // gone.
         j["states"]["DestroyAni"].erase("events");
         return j.dump();
     }},
    {"AnimationWithoutStates", "Animations/Vehicle.json",
     [](json j) {
         j.erase("states");
         return j.dump();
     }},
    // UI packages
    {"UiNotJson", "UI/Lobby.json", NotJson},
    {"UiNestedWithoutEnd", "UI/Lobby.json",
     [](json j) {
         Item(j, "CloseBtn")["note"] = "DEEP";
         return WithDeep(j, Lists(100000));
     }},
    {"UiChildNameNotText", "UI/Lobby.json",
     [](json j) {
         // Well-formed JSON with a wrong type: a number where a text belongs.
         return UiChild(j, "CloseBtn", {{"type", "graph"}, {"name", 7}});
     }},
    {"UiChildTypeNotText", "UI/Lobby.json",
     [](json j) {
         // A list holding the right word is still not a text.
         return UiChild(j, "CloseBtn", {{"type", json::array({"graph"})}, {"name", "odd"}});
     }},
    {"UiItemInsideItself", "UI/Lobby.json",
     [](json j) {
         // The item names itself as the source of its child, so building it without a limit would
         // not end.
         return UiChild(j, "CloseBtn", {{"type", "component"}, {"name", "again"}, {"src", "CloseBtn"}});
     }},
    {"UiItemsInsideEachOther", "UI/Lobby.json",
     [](json j) {
         // Adds one half of the circle; it closes only because WindowBase already contains
         // CloseBtn.
         return UiChild(j, "CloseBtn", {{"type", "component"}, {"name", "frame"}, {"src", "WindowBase"}});
     }},
};

// GoogleTest finds this by the argument's type and prints the case's name where it would otherwise
// dump the struct's bytes.
void PrintTo(const OverlayCase& c, std::ostream* out) {
    *out << c.name;
}

class OverlayCaseTest : public ::testing::TestWithParam<OverlayCase> {};

// Runs the check, then the race, on one broken file. A broken case passes when the check exits
// with 1 and names the file, whether or not the race could be played; the control needs a check
// without problems and a finished race.
TEST_P(OverlayCaseTest, TheCheckReportsWhatStopsTheRaceAndNeverAborts) {
    const OverlayCase& c = GetParam();
    test::TempDir overlay, data;
    overlay.Write(c.file, c.broken(Shipped(c.file)));
    const std::string assets = " --assets " + overlay.Path().string();

    const Outcome check = Korvel("--check-data" + assets);
    // 0 means nothing to report and 1 means problems found. Another code, such as 124 for a run
    // out of time or 134 for an abort, ends the test before the race.
    ASSERT_TRUE(check.exitCode == 0 || check.exitCode == 1)
        << "the check ended with " << check.exitCode << "\n"
        << check.output;
    // The fixed seed and an empty data directory make the race independent of earlier runs and
    // saved progress.
    const Outcome race =
        Korvel("--headless --autoplay --level 1 --seed 7 --data-dir " + data.Path().string() + assets);
    // An exit code of 0 is not enough: the result line must be there too. The word boundary keeps
    // level 10 from matching, and the pattern stays within one line.
    const bool plays =
        race.exitCode == 0 && std::regex_search(race.output, std::regex("level 1\\b[^\n]*: rank"));

    std::string file = c.file;
    // Prefabs/Roads/Road_End.json is searched for as Prefabs/Roads/Road_End.
    file.erase(file.rfind('.')); // problems name resources as the game does, without extension
    const bool reported = check.exitCode == 1 && check.output.find(file) != std::string::npos;
    if (c.sound) {
        EXPECT_EQ(check.exitCode, 0) << check.output;
        EXPECT_TRUE(plays) << race.output;
    } else {
        // The race's result affects only the wording of the failure message here.
        EXPECT_TRUE(reported) << (plays ? "" : "the headless race cannot be played with it, yet ")
                              << "the check does not name " << file << ":\n"
                              << check.output << "\n--- the race:\n"
                              << race.output;
    }
}

// Names each test after its case, so a single one can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Overlays, OverlayCaseTest, ::testing::ValuesIn(kOverlayCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataCheckTest, TheCountryTableIsChecked) {
    // Items count from 0, so "usa" is item 1 and "ALL" before it is accepted. The tip count is a
    // quoted "3", which is not taken as a number.
    overlay.Write("cfg/DiffData.json", R"({"loginClearAdCdCountry": ["ALL", "usa"], "freeTipCount": "3"})");
    auto text = Joined(DataCheck::Run());
    for (auto expected : {
             "cfg/DiffData key \"loginClearAdCdCountry\": item 1 \"usa\" is not a two-letter capital country code",
             "cfg/DiffData key \"freeTipCount\": expected an integer, found a string",
         })
        EXPECT_NE(text.find(expected), std::string::npos) << "missing: " << expected << "\n" << text;
}

} // namespace
