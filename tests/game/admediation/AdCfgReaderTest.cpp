#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "game/admediation/AdCfgReader.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

// A sound document: two units, two groups, one placement with a country override.
json Sound() {
    return json::parse(R"({
      "admobApp": "app",
      "unitStandLoadSec": 30,
      "units": [
        {"code": "a", "unit": "ka", "platform": "admob", "format": "interstitial", "reqcd": 20, "weight": 2},
        {"code": "b", "unit": "kb", "platform": "facebook", "format": "reward.video", "reqcd": 0, "weight": 1}
      ],
      "groups": [
        {"code": "g1", "policy": 0, "limits": 0, "cooldown": 60, "units": [{"unit": "a", "weight": 1}]},
        {"code": "g2", "policy": 2, "limits": 3, "cooldown": 0, "units": [{"unit": "b", "weight": 1}, {"unit": "a", "weight": 1}]}
      ],
      "scenes": [
        {"code": "s", "subType": "", "interval": 10,
         "groups": [{"group": "g2", "policy": 2, "weight": 3}, {"group": "g1", "policy": 1, "weight": 0}],
         "countries": [{"code": "BR", "interval": 5, "groups": [{"group": "g1", "policy": 0, "weight": 0}]}]}
      ]
    })");
}

TEST(AdCfgReaderTest, ReadsEveryRecordOfASoundDocument) {
    AdCfgReader reader("test");
    auto cfg = reader.Read(Sound().dump());
    ASSERT_TRUE(cfg);
    EXPECT_TRUE(reader.Problems().empty());
    EXPECT_EQ(cfg->admobApp, "app");
    EXPECT_EQ(cfg->unitStandLoadSec, 30);
    ASSERT_EQ(cfg->units.size(), 2u);
    EXPECT_EQ(cfg->units[1].platform, "facebook");
    EXPECT_EQ(cfg->units[0].reqcd, 20);
    EXPECT_EQ(cfg->units[0].weight, 2);
    ASSERT_EQ(cfg->groups.size(), 2u);
    EXPECT_EQ(cfg->groups[0].cooldown, 60);
    EXPECT_EQ(cfg->groups[1].units.size(), 2u);
    ASSERT_EQ(cfg->scenes.size(), 1u);
    auto& s = cfg->scenes[0];
    EXPECT_EQ(s.groups[0].policy, GROUP_POLICY::DAILY_CNT_LIMIT);
    EXPECT_EQ(s.groups[0].weight, 3);
    ASSERT_EQ(s.countries.size(), 1u);
    EXPECT_EQ(s.countries[0].groups[0].group, "g1");
}

struct BadCase {
    const char* name;
    std::function<void(json&)> spoil;
    const char* row;
    const char* key;
    const char* reason;
    // What is left: units, groups, placements, references of the placement.
    std::array<size_t, 4> left;
};

TEST(AdCfgReaderTest, EachBadPartIsNamedAndLeftOutAndTheRestIsKept) {
    const std::vector<BadCase> cases = {
        {"app id of the wrong type", [](json& d) { d["admobApp"] = 7; }, "", "admobApp", "expected a string", {2, 2, 1, 2}},
        {"unit field of the wrong type", [](json& d) { d["units"][0]["reqcd"] = "20"; }, "units[0] \"a\"", "reqcd",
         "expected a number, found string; unit skipped", {1, 2, 1, 2}},
        {"unit that is no object", [](json& d) { d["units"][0] = "a"; }, "units[0]", "", "expected an object", {1, 2, 1, 2}},
        {"unknown network", [](json& d) { d["units"][1]["platform"] = "acme"; }, "units[1] \"b\"", "platform",
         "\"acme\" is no network", {1, 2, 1, 2}},
        {"unknown format", [](json& d) { d["units"][0]["format"] = "video"; }, "units[0] \"a\"", "format",
         "\"video\" is no ad format", {1, 2, 1, 2}},
        {"negative error cool-down", [](json& d) { d["units"][0]["reqcd"] = -1; }, "units[0] \"a\"", "reqcd",
         "negative cool-down", {1, 2, 1, 2}},
        {"unit defined twice", [](json& d) { d["units"].push_back(d["units"][0]); }, "units[2] \"a\"", "code",
         "defined twice", {2, 2, 1, 2}},
        {"unknown unit code", [](json& d) { d["groups"][1]["units"][1]["unit"] = "zz"; }, "groups[1] \"g2\"",
         "units[1].unit", "names no unit that deploys: \"zz\"", {2, 2, 1, 2}},
        {"negative group cool-down", [](json& d) { d["groups"][0]["cooldown"] = -5; }, "groups[0] \"g1\"", "cooldown",
         "negative cool-down -5; group skipped", {2, 1, 1, 1}},
        {"group list of the wrong type", [](json& d) { d["groups"][0]["units"] = "a"; }, "groups[0] \"g1\"", "units",
         "expected an array", {2, 1, 1, 1}},
        {"unknown group code", [](json& d) { d["scenes"][0]["groups"][1]["group"] = "g9"; }, "scenes[0] \"s\"",
         "groups[1].group", "names no group that deploys: \"g9\"", {2, 2, 1, 1}},
        {"unknown policy", [](json& d) { d["scenes"][0]["groups"][0]["policy"] = 3; }, "scenes[0] \"s\"",
         "groups[0].policy", "policy 3 is not", {2, 2, 1, 1}},
        {"override naming an unknown group", [](json& d) { d["scenes"][0]["countries"][0]["groups"][0]["group"] = "g9"; },
         "scenes[0] \"s\"", "countries[0].groups[0].group", "names no group", {2, 2, 1, 2}},
        {"placement registered twice", [](json& d) { d["scenes"].push_back(d["scenes"][0]); }, "scenes[1] \"s\"", "code",
         "registered twice; the first stays", {2, 2, 1, 2}},
        {"placement list of the wrong type", [](json& d) { d["scenes"] = json::object(); }, "", "scenes",
         "expected an array", {2, 2, 0, 0}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        json doc = Sound();
        c.spoil(doc);
        test::LogCapture log;
        AdCfgReader reader("Ad_Cfg_V5");
        auto cfg = reader.Read(doc.dump());
        ASSERT_TRUE(cfg);
        // The first problem is the cause; those after it name what lost a unit or group by it.
        ASSERT_FALSE(reader.Problems().empty());
        auto& p = reader.Problems()[0];
        EXPECT_EQ(p.row, c.row);
        EXPECT_EQ(p.key, c.key);
        EXPECT_NE(p.reason.find(c.reason), std::string::npos) << p.reason;
        EXPECT_TRUE(log.Has("@AdCfgReader Ad_Cfg_V5 " + p.Text(), eng::LogLevel::Warning)) << log.All();
        const size_t refs = cfg->scenes.empty() ? 0 : cfg->scenes[0].groups.size();
        EXPECT_EQ((std::array<size_t, 4>{cfg->units.size(), cfg->groups.size(), cfg->scenes.size(), refs}), c.left);
    }
}

TEST(AdCfgReaderTest, ANumberNoDoubleHoldsDropsOnlyItsUnit) {
    std::string text = Sound().dump();
    const std::string cooldown = "\"reqcd\":20";
    ASSERT_NE(text.find(cooldown), std::string::npos);
    text.replace(text.find(cooldown), cooldown.size(), "\"reqcd\":1e400");
    AdCfgReader reader("Ad_Cfg_V5");
    auto cfg = reader.Read(text);
    ASSERT_TRUE(cfg);
    ASSERT_FALSE(reader.Problems().empty());
    EXPECT_EQ(reader.Problems()[0].row, "units[0] \"a\"");
    EXPECT_EQ(reader.Problems()[0].key, "reqcd");
    EXPECT_NE(reader.Problems()[0].reason.find("out of range"), std::string::npos) << reader.Problems()[0].reason;
    ASSERT_EQ(cfg->units.size(), 1u);
    EXPECT_EQ(cfg->units[0].code, "b");
}

TEST(AdCfgReaderTest, TextThatIsNoJsonObjectGivesNothing) {
    for (auto text : {"{\"units\": [", "[]", "\"cfg\"", ""}) {
        SCOPED_TRACE(text);
        AdCfgReader reader("cfg/AdCfg");
        EXPECT_FALSE(reader.Read(text));
        ASSERT_EQ(reader.Problems().size(), 1u);
        EXPECT_NE(reader.Problems()[0].reason.find("nothing deploys"), std::string::npos);
    }
}

TEST(AdCfgReaderTest, TheShippedConfigurationIsSoundAndAMissingOneIsAProblem) {
    eng::Resources::SetRoots(KORVEL_ASSETS_DIR);
    EXPECT_TRUE(AdCfgReader::Check("cfg/AdCfg").empty());
    test::TempDir empty;
    eng::Resources::SetRoots(empty.Path());
    auto problems = AdCfgReader::Check("cfg/AdCfg");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].reason, "the ad configuration is missing");
    eng::Resources::SetRoots(KORVEL_ASSETS_DIR);
}

} // namespace
