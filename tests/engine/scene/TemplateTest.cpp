/*
 * Checks how JSON templates are parsed, loaded, validated and instantiated, above all how faults
 * are handled. A fault in one part becomes a problem entry and the rest of the template stands,
 * while text that is not a template at all gives a null pointer. Parse hands the problems to the
 * caller, Load logs them as errors, and Validate returns them without logging and also checks that
 * referenced resources exist. The last test lays an overlay directory over the package's files to
 * see that edits are picked up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/resources/Resources.h"

#include "engine/scene/Instantiate.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using eng::Template;
using scenetest::Everything;

struct TemplateTest : scenetest::SceneTest {
    std::vector<eng::TemplateProblem> problems;
    std::shared_ptr<Template> Parse(const std::string& text) {
        // Cleared on each call, so the counts and indices a test checks belong to the latest text
        // only.
        problems.clear();
        return Template::Parse(text, "Prefabs/T", Template::Format::Object, &problems);
    }
};

// One template text and the problem it must give. The misspelt keys in the table are deliberate.
// The range cases sit just past their type: 3000000000 is over the int limit of 2147483647, and
// 1e39 and -4e38 are beyond a float's largest magnitude of about 3.4e38. A new case must contain a
// single fault, because the test demands exactly one problem per text.
struct BadCase {
    const char* text;
    const char* problem; // the whole line
};

// Each template has one fault; the rest of it stands.
const BadCase kBadCases[] = {
    {R"({"name":"R","components":[{"type":"Nope"}]})",
     R"(Prefabs/T: object "R": unknown component type "Nope"; it is skipped)"},
    {R"({"name":"R","components":[{"type":"Everything","fields":{"speed":"fast"}}]})",
     R"(Prefabs/T: object "R", field "Everything.speed": expected a number, got a string; the field keeps its default)"},
    {R"({"name":"R","components":[{"type":"Everything","fields":{"count":1.5}}]})",
     R"(Prefabs/T: object "R", field "Everything.count": expected an integer, got a number; the field keeps its default)"},
    {R"({"name":"R","components":[{"type":"Everything","fields":{"count":3000000000}}]})",
     R"(Prefabs/T: object "R", field "Everything.count": integer 3000000000 is out of range; the field keeps its default)"},
    {R"({"name":"R","components":[{"type":"Everything","fields":{"count":123456789012345678901234567890123456789012345678901234567890}}]})",
     R"(Prefabs/T: object "R", field "Everything.count": integer 1.2345678901234567e+59 is out of range; the field keeps its default)"},
    {R"({"name":"R","components":[{"type":"Everything","fields":{"speed":1e39}}]})",
     R"(Prefabs/T: object "R", field "Everything.speed": number 1e+39 is out of range; the field keeps its default)"},
    {R"({"name":"R","components":[{"type":"Everything","fields":{"points":[[0,0,0],[0,-4e38,0]]}}]})",
     R"(Prefabs/T: object "R", field "Everything.points": element 1: number -4e+38 is out of range; the field keeps its default)"},
    {R"({"name":"R","position":[0,0,1e300]})",
     R"(Prefabs/T: object "R", field "position": number 1e+300 is out of range)"},
    {R"({"name":"R","rotation":[0,1e39,0]})",
     R"(Prefabs/T: object "R", field "rotation": number 1e+39 is out of range)"},
    {R"({"name":"R","components":[{"type":"Everything","fields":{"offset":[1,2]}}]})",
     R"(Prefabs/T: object "R", field "Everything.offset": expected [x, y, z], got a list; the field keeps its default)"},
    {R"({"name":"R","components":[{"type":"Everything","fields":{"steps":[1,"x"]}}]})",
     R"(Prefabs/T: object "R", field "Everything.steps": element 1: expected an integer, got a string; the field keeps its default)"},
    {R"({"name":"R","components":[{"type":"Everything","fields":{"points":5}}]})",
     R"(Prefabs/T: object "R", field "Everything.points": expected a list of vec3, got an integer; the field keeps its default)"},
    {R"({"name":"R","children":[{"name":"C","components":[{"type":"Everything","fields":{"target":"Nope/X"}}]}]})",
     R"(Prefabs/T: object "R/C", field "Everything.target": no object "Nope/X" in the template; the field keeps its default)"},
    {R"({"name":"R","components":[{"type":"Everything","fields":{"probe":"."}}]})",
     R"(Prefabs/T: object "R", field "Everything.probe": "R" has no Probe; the field keeps its default)"},
    {R"({"name":"R","components":[{"type":"Everything","fields":{"target":7}}]})",
     R"(Prefabs/T: object "R", field "Everything.target": expected an object path or null, got an integer; the field keeps its default)"},
    {R"({"name":"R","components":[{"type":"Everything","fields":{"effect":"../secret"}}]})",
     R"(Prefabs/T: object "R", field "Everything.effect": "../secret" is not a resource path inside the package; the field keeps its default)"},
    {R"({"name":"R","components":[{"type":"Everything","fields":{"sped":1}}]})",
     R"(Prefabs/T: object "R", field "Everything.sped": unknown field of Everything)"},
    {R"({"name":"R","rotation":[0,0,0,0]})",
     R"(Prefabs/T: object "R", field "rotation": a zero quaternion is no rotation)"},
    {R"({"name":"R","positon":[0,0,0]})", R"(Prefabs/T: object "R", field "positon": unknown key)"},
    {R"({"name":"R","children":{"name":"C"}})",
     R"(Prefabs/T: object "R", field "children": expected a list, got an object)"},
    {R"({"name":"R","components":[{"fields":{}}]})",
     R"(Prefabs/T: object "R", field "components[0]": a component needs a "type" name; it is skipped)"},
    {R"({"name":"R","components":[{"type":"Everything","enabled":"yes"}]})",
     R"(Prefabs/T: object "R", field "Everything.enabled": expected true or false, got a string)"},
    {R"({"name":"R","components":[{"type":"Solo"}],"children":[{"name":"C","components":[{"type":"Solo"}]}]})",
     R"(Prefabs/T: object "R/C": Solo may exist only once in a scene and "R" has it already; this one is skipped)"},
};

TEST_F(TemplateTest, EachFaultIsOneProblemNamingTheObjectTheFieldAndTheReason) {
    for (const BadCase& c : kBadCases) {
        // Adds the template text to any failure message, as the loop would otherwise not tell
        // which case failed.
        SCOPED_TRACE(c.text);
        auto tpl = Parse(c.text);
        // Even the faulty texts must give a template; null is kept for text that cannot be used at
        // all.
        ASSERT_NE(tpl, nullptr);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].Text(), c.problem);
    }
}

TEST_F(TemplateTest, ObjectsNestedPastTheLimitAreLeftOutWithOneProblem) {
    // Builds a chain of single children holding `depth` objects. For depth 3 the loop opens two
    // parents, the innermost object follows, and two "]}" close the parents again. It is written
    // as a loop so that a depth of 10000 costs no stack here.
    auto nested = [](int depth) {
        std::string text;
        for (int i = 1; i < depth; ++i) text += R"({"name":"x","children":[)";
        text += R"({"name":"x"})";
        for (int i = 1; i < depth; ++i) text += "]}";
        return text;
    };
    // A chain of exactly the limit is whole, so the limit counts the root and is inclusive.
    auto whole = Parse(nested(Template::kMaxDepth));
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->Nodes().size(), size_t(Template::kMaxDepth));
    EXPECT_TRUE(problems.empty());

    auto cut = Parse(nested(10000)); // deep enough to overflow a recursive loader's stack
    ASSERT_NE(cut, nullptr);
    // Of the 10000 objects only the first levels remain, and the thousands below them are reported
    // once and not one by one.
    EXPECT_EQ(cut->Nodes().size(), size_t(Template::kMaxDepth));
    ASSERT_EQ(problems.size(), 1u);
    // In a chain the last node is the deepest one kept, which is the object whose children were
    // cut off.
    EXPECT_EQ(problems[0].objectPath, cut->Nodes().back().path);
    EXPECT_EQ(problems[0].reason, "objects nest deeper than 32 levels; these children are left out");
}

TEST_F(TemplateTest, BadFieldsKeepTheirDefaultsAndUnknownComponentsAreSkipped) {
    auto tpl = Parse(R"({"name":"R","components":[{"type":"Nope"},
        {"type":"Everything","fields":{"speed":"fast","count":9,"target":"Nope","markers":[".","Gone"]}}]})");
    ASSERT_NE(tpl, nullptr);
    // The four are the unknown type, the speed given as text, the target path that leads nowhere
    // and the "Gone" entry in markers.
    EXPECT_EQ(problems.size(), 4u);
    eng::GameObject* r = eng::Instantiate(*tpl);
    // Checked before the component is used: the unknown one is left out, so only Everything is
    // attached.
    ASSERT_EQ(r->ComponentCount(), 1u);
    auto* e = r->GetComponent<Everything>();
    EXPECT_EQ(e->speed, -1.0f);
    // A good value next to bad ones is still applied; the default would be -1.
    EXPECT_EQ(e->count, 9);
    EXPECT_TRUE(e->target.IsNull());
    EXPECT_TRUE(e->markers.empty()); // one bad element drops the whole list
}

TEST_F(TemplateTest, TextThatIsNotATemplateGivesNoTemplate) {
    EXPECT_EQ(Parse(R"({"name": "R", )"), nullptr);
    ASSERT_EQ(problems.size(), 1u);
    // Only the start is compared, since the parser's own description of the error may follow it.
    EXPECT_NE(problems[0].Text().find("Prefabs/T: not valid JSON"), std::string::npos);
    EXPECT_EQ(Parse("[1, 2]"), nullptr);
    // Valid JSON of the wrong kind is reported differently from broken JSON. The earlier problem
    // was cleared by Parse, so entry 0 is this one.
    EXPECT_EQ(problems.at(0).Text(), "Prefabs/T: expected an object at the top, got a list");
}

TEST_F(TemplateTest, LoadingLogsOneErrorLinePerProblemAndKeepsTheRest) {
    test::LogCapture log;
    auto tpl = Template::Load("Prefabs/Faulty");
    ASSERT_NE(tpl, nullptr);
    // Exactly three, although Validate finds a fourth in the same file: Load does not report the
    // effect path whose resource is missing.
    EXPECT_EQ(log.CountAtLeast(eng::LogLevel::Error), 3);
    EXPECT_TRUE(
        log.Has("@Template->Load Prefabs/Faulty: object \"Faulty\": unknown component type \"Hovercraft\"",
                eng::LogLevel::Error));
    EXPECT_TRUE(log.Has("object \"Faulty\", field \"Everything.speed\": expected a number, got a string",
                        eng::LogLevel::Error));
    EXPECT_TRUE(log.Has("object \"Faulty/Body\", field \"Everything.target\": no object \"Wheel\"",
                        eng::LogLevel::Error));
    // The unknown Hovercraft is dropped from the root node, which leaves one component.
    EXPECT_EQ(tpl->Nodes()[0].components.size(), 1u);

    EXPECT_EQ(Template::Load("Prefabs/Broken"), nullptr);
    EXPECT_TRUE(log.Has("@Template->Load Prefabs/Broken: not valid JSON", eng::LogLevel::Error));
    EXPECT_EQ(Template::Load("Prefabs/NoSuchFile"), nullptr); // the caller reports a missing file
}

TEST_F(TemplateTest, ValidateListsEveryProblemWithoutLoggingAndChecksResourcePaths) {
    test::LogCapture log;
    EXPECT_TRUE(Template::Validate("Prefabs/Car").empty());
    // This local list hides the fixture's member of the same name, which Validate does not fill.
    auto problems = Template::Validate("Prefabs/Faulty");
    // The three faults that Load logs, plus the missing resource, which comes last.
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_EQ(problems.back().Text(),
              R"(Prefabs/Faulty: object "Faulty", field "Everything.effect": no resource "Prefabs/Missing")");
    // Here a missing file is a problem in its own right, while Load just returns null for it.
    EXPECT_EQ(Template::Validate("Prefabs/NoSuchFile").at(0).Text(), "Prefabs/NoSuchFile: no such file");
    // Covers all the calls above, including the one for the missing file.
    EXPECT_EQ(log.CountAtLeast(eng::LogLevel::Warning), 0);
}

TEST_F(TemplateTest, RotationsReadAsQuaternionsOrEulerDegrees) {
    // Four numbers are read as a quaternion and three as Euler angles in degrees. Both spellings
    // here describe a turn that takes +z to +x, so the two vectors below must agree.
    auto tpl = Parse(R"({"name":"R","rotation":[0,0.7071068,0,0.7071068],
        "children":[{"name":"C","rotation":[0,90,0]}]})");
    ASSERT_TRUE(problems.empty());
    const glm::vec3 a = tpl->Nodes()[0].rotation * glm::vec3(0, 0, 1);
    // A node's rotation is local: the child's own turn is read here, without its parent's.
    // Combined with the parent's, +z would end up at -z.
    const glm::vec3 b = tpl->Nodes()[1].rotation * glm::vec3(0, 0, 1);
    EXPECT_NEAR(a.x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.x, 1.0f, 1e-5f);
}

TEST_F(TemplateTest, TemplatesLoadThroughTheResourceLoader) {
    // The generic loader must reach the same template loading, and the path is kept as it was
    // asked for, without a file extension.
    auto tpl = eng::ResourceLoader<Template>::Load("Prefabs/Spark");
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(tpl->Path(), "Prefabs/Spark");
    EXPECT_EQ(tpl->Nodes().at(0).name, "Spark");
}

// Loads are served from a kept parse only while the file reads the same: a designer's edit
// to an overlay file shows at the next load, and each load logs the file's faults again.
TEST_F(TemplateTest, AnEditedOverlayFileIsParsedAfreshAndEveryLoadReportsItsFaults) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto overlay = std::filesystem::temp_directory_path() / ("korvel-tpl-" + std::to_string(::getpid()));
    std::filesystem::create_directories(overlay / "Prefabs");
    // A file under the second root takes the place of the package's file with the same path. SetUp
    // sets the roots again before the next test, without this overlay.
    eng::Resources::SetRoots(std::string(KORVEL_TEST_DATA) + "/engine", overlay);
    // The stream is a temporary that closes at the end of the statement, so the whole text is on
    // disk before the next load reads it.
    const auto write = [&](const std::string& text) { std::ofstream(overlay / "Prefabs" / "Spark.json") << text; };

    write(R"({"name":"First"})");
    auto first = Template::Load("Prefabs/Spark");
    auto again = Template::Load("Prefabs/Spark");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(again, nullptr);
    // Compares pointers: even when the text is unchanged, two loads must not share one object.
    EXPECT_NE(first, again) << "each load gives a template of its own";
    EXPECT_EQ(again->Nodes().at(0).name, "First");

    write(R"({"name":"Second"})");
    EXPECT_EQ(Template::Load("Prefabs/Spark")->Nodes().at(0).name, "Second");
    // The first template is still held here, and the reload must not have rewritten it.
    EXPECT_EQ(first->Nodes().at(0).name, "First") << "a template already handed out stays as it was";

    write(R"({"name":"Third","positon":[0,0,0]})");
    // The second pass reads an unchanged file and must still log the fault. The capture is created
    // anew in each pass, so the first pass's line cannot satisfy the second.
    for (int load = 0; load < 2; ++load) {
        test::LogCapture log;
        auto faulty = Template::Load("Prefabs/Spark");
        ASSERT_NE(faulty, nullptr);
        EXPECT_EQ(faulty->Nodes().at(0).name, "Third");
        EXPECT_TRUE(log.Has("Prefabs/Spark: object \"Third\", field \"positon\": unknown key", eng::LogLevel::Error))
            << "load " << load;
    }

    write("{ not json");
    // A broken overlay file gives null and does not fall back to the package's good one; only
    // removing it brings that back.
    EXPECT_EQ(Template::Load("Prefabs/Spark"), nullptr);
    std::filesystem::remove(overlay / "Prefabs" / "Spark.json");
    EXPECT_EQ(Template::Load("Prefabs/Spark")->Nodes().at(0).name, "Spark") << "back to the package's file";
    std::filesystem::remove_all(overlay);
}

} // namespace
