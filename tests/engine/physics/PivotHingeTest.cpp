#include "engine/physics/PivotHinge.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A chain of three planks hung between two hinges to the world and pushed down in the middle,
// in a Bullet world of its own; the final placements of every plank.
// `rows`: the rows of the first hinge (to the world) and of the second (between two planks).
template <class Hinge> std::vector<btTransform> SwingChain(bool canTilt, int* rows = nullptr) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    btBoxShape shape(btVector3(2, 0.08f, 1));
    std::vector<std::unique_ptr<btRigidBody>> planks;
    std::vector<std::unique_ptr<Hinge>> hinges;
    const btMatrix3x3 alongX(0, 0, 1, 0, 1, 0, -1, 0, 0); // z axis of the frame along world x
    for (int i = 0; i < 3; ++i) {
        btVector3 inertia;
        shape.calculateLocalInertia(3, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(3, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(0, -0.1f * float(i == 1), 2.0f * float(i)));
        planks.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody& p = *planks.back();
        p.setActivationState(DISABLE_DEACTIVATION);
        p.setLinearFactor(btVector3(0, 1, 1));
        if (!canTilt) p.setAngularFactor(btVector3(1, 0, 0));
        world.addRigidBody(&p);
        const btTransform back(alongX, btVector3(0, 0.08f, -1)), front(alongX, btVector3(0, 0.08f, 1));
        if (i == 0) {
            hinges.push_back(std::make_unique<Hinge>(p, back));
        } else {
            hinges.push_back(std::make_unique<Hinge>(*planks[size_t(i) - 1], p, front, back));
        }
        world.addConstraint(hinges.back().get(), true);
    }
    hinges.push_back(std::make_unique<Hinge>(*planks.back(), btTransform(alongX, btVector3(0, 0.08f, 1))));
    world.addConstraint(hinges.back().get(), true);
    planks[1]->applyCentralImpulse(btVector3(0, -6, 0.5f));
    for (int step = 0; step < 120; ++step) world.stepSimulation(0.02f, 0, 0.02f);
    if (rows)
        for (int i = 0; i < 2; ++i) {
            btTypedConstraint::btConstraintInfo1 info;
            hinges[size_t(i)]->getInfo1(&info);
            rows[i] = info.m_numConstraintRows;
        }
    std::vector<btTransform> placed;
    for (auto& h : hinges) world.removeConstraint(h.get());
    for (auto& p : planks) {
        placed.push_back(p->getWorldTransform());
        world.removeRigidBody(p.get());
    }
    return placed;
}

// Planks that can only swing about the hinge's axis get the three pivot rows and move exactly
// as with Bullet's full hinge; planks free to tilt keep all five rows and move the same too.
TEST(PivotHingeTest, MovesBodiesExactlyAsTheFullHingeWithFewerRowsWhereTheyCannotTilt) {
    for (const bool canTilt : {false, true}) {
        int rows[2] = {};
        const auto pivot = SwingChain<eng::PivotHinge>(canTilt, rows);
        const auto full = SwingChain<btHingeConstraint>(canTilt);
        EXPECT_EQ(rows[0], canTilt ? 5 : 3) << "to the world, can tilt " << canTilt;
        EXPECT_EQ(rows[1], canTilt ? 5 : 3) << "between planks, can tilt " << canTilt;
        ASSERT_EQ(pivot.size(), full.size());
        for (size_t i = 0; i < pivot.size(); ++i) {
            EXPECT_EQ(pivot[i].getOrigin(), full[i].getOrigin()) << "plank " << i << " can tilt " << canTilt;
            EXPECT_EQ(pivot[i].getRotation(), full[i].getRotation())
                << "plank " << i << " can tilt " << canTilt;
        }
        EXPECT_LT(pivot[1].getOrigin().y(), -0.05f) << "the middle plank was pushed down";
    }
}

} // namespace
