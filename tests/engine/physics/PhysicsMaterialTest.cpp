/*
 * Loads physics materials from JSON text and checks the result together with the warnings logged.
 * Text that is not a JSON object gives no material, while a bad value in a valid object gives one
 * with the default in its place.
 */
#include "engine/physics/PhysicsMaterial.h"

#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using Loader = eng::ResourceLoader<eng::PhysicsMaterial>;

TEST(PhysicsMaterialTest, LoadsByPathWithDefaultsForMissingKeys) {
    test::TempDir dir;
    dir.Write("PhysicMaterial/Mud.json", R"({"dynamicFriction": 1.5, "bounciness": 0.25})");
    eng::Resources::SetRoots(dir.Path());
    // The path is given without the .json ending and is stored that way too.
    auto m = Loader::Load("PhysicMaterial/Mud");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->path, "PhysicMaterial/Mud");
    // Friction above 1 is accepted, unlike a bounciness of 3 in the test below.
    EXPECT_EQ(m->dynamicFriction, 1.5f);
    // The key is missing from the JSON, so this is the default.
    EXPECT_EQ(m->staticFriction, 0.6f);
    EXPECT_EQ(m->bounciness, 0.25f);
}

TEST(PhysicsMaterialTest, BadInputIsLoggedWithWhereAndWhat) {
    struct Case {
        const char* text;
        bool loads;
        const char* mentions;
    };
    const Case cases[] = {
        {"not json", false, "not a JSON object"},
        {"[1, 2]", false, "not a JSON object"},
        {R"({"dynamicFriction": "high"})", true, "dynamicFriction"},
        {R"({"bounciness": 3})", true, "bounciness"},
        {R"({"staticFriction": -1})", true, "staticFriction"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each case, so an earlier case's warning cannot satisfy the checks.
        test::LogCapture log;
        auto m = Loader::Parse(c.text, "PhysicMaterial/Bad");
        EXPECT_EQ(m != nullptr, c.loads);
        EXPECT_TRUE(log.Has("PhysicMaterial/Bad", eng::LogLevel::Warning));
        EXPECT_TRUE(log.Has(c.mentions, eng::LogLevel::Warning));
        if (m) {
            // Compares with a default-built material, so the bad value must have been dropped and
            // the other fields left alone.
            const eng::PhysicsMaterial defaults;
            EXPECT_EQ(m->dynamicFriction, defaults.dynamicFriction);
            EXPECT_EQ(m->staticFriction, defaults.staticFriction);
            EXPECT_EQ(m->bounciness, defaults.bounciness);
        }
    }
}

TEST(PhysicsMaterialTest, AMissingFileGivesNothing) {
    test::TempDir dir;
    eng::Resources::SetRoots(dir.Path());
    test::LogCapture log;
    EXPECT_EQ(Loader::Load("PhysicMaterial/None"), nullptr);
    EXPECT_TRUE(log.Has("PhysicMaterial/None", eng::LogLevel::Warning));
}

} // namespace
