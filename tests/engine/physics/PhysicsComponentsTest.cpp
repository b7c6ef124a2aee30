/*
 * Parses a template holding two bodies, a box and a hinge, instantiates it and reads the fields
 * back through the getters. It then runs one step to show that the loaded hinge really works in
 * the world.
 */
#include "engine/physics/PhysicsComponents.h"

#include <gtest/gtest.h>

#include "engine/physics/HingeJoint.h"
#include "engine/scene/Instantiate.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using physicstest::PhysicsTest;

struct PhysicsComponentsTest : PhysicsTest {};

TEST_F(PhysicsComponentsTest, TemplatesSetEveryField) {
    // The values are exact in binary floating point, so the checks below can compare with plain
    // equality.
    auto tpl = eng::Template::Parse(R"({
      "name": "Bridge",
      "children": [
        {"name": "A", "components": [
          {"type": "Rigidbody", "fields": {"mass": 3, "useGravity": false, "isKinematic": true,
                                           "constraints": 56, "drag": 0.5, "angularDrag": 1,
                                           "sleepDelay": 0.25}},
          {"type": "BoxCollider", "fields": {"center": [0, 1, 0], "size": [2, 3, 4], "isTrigger": true}}]},
        {"name": "B", "components": [
          {"type": "Rigidbody"},
          {"type": "HingeJoint", "fields": {"connectedBody": "A", "anchor": [0, 0, 1], "axis": [0, 1, 0]}}]}
      ]})", "Test/Bridge");
    // Stops here if parsing failed, since the template is dereferenced next.
    ASSERT_NE(tpl, nullptr);
    auto* root = eng::Instantiate(*tpl);
    auto* a = root->Find("A");
    auto* body = a->GetComponent<eng::Rigidbody>();
    EXPECT_EQ(body->Mass(), 3.0f);
    EXPECT_FALSE(body->UseGravity());
    EXPECT_TRUE(body->IsKinematic());
    // The template stores the constraints as a plain number, so 56 must stay equal to this mask or
    // existing templates change meaning.
    EXPECT_EQ(body->Constraints(), unsigned(eng::FreezeRotation));
    EXPECT_EQ(body->Drag(), 0.5f);
    EXPECT_EQ(body->AngularDrag(), 1.0f);
    EXPECT_EQ(body->SleepDelay(), 0.25f);
    auto* box = a->GetComponent<eng::BoxCollider>();
    EXPECT_EQ(box->Center(), glm::vec3(0, 1, 0));
    EXPECT_EQ(box->Size(), glm::vec3(2, 3, 4));
    EXPECT_TRUE(box->IsTrigger());
    auto* hinge = root->Find("B")->GetComponent<eng::HingeJoint>();
    // The template gives only the name "A"; it has to resolve to the body instance created in this
    // same tree.
    EXPECT_EQ(hinge->ConnectedBody(), body);
    EXPECT_EQ(hinge->Anchor(), glm::vec3(0, 0, 1));
    EXPECT_EQ(hinge->Axis(), glm::vec3(0, 1, 0));
    // B's Rigidbody lists no fields and runs on its defaults, which is enough for the hinge to
    // become active.
    Steps(1);
    EXPECT_TRUE(hinge->IsActive());
}

} // namespace
