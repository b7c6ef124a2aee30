/*
 * Checks which camera counts as the main one and how a camera maps world points to the viewport.
 * The choice depends on the object's name, on creation order and on whether the camera is enabled
 * and its object active. In the viewport x and y run from 0 to 1 across the picture, and z is the
 * distance ahead of the camera. The fixture unloads the scenes after each test, so cameras from
 * one test cannot be chosen in the next.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Dispatcher.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"

namespace {

using eng::Camera;
using eng::GameObject;

struct CameraTest : ::testing::Test {
    void TearDown() override {
        eng::SceneManager::Main().UnloadAll();
        eng::Dispatcher::Main().Clear();
    }
    static Camera* NewCamera(const char* name) { return GameObject::Create(name)->AddComponent<Camera>(); }
};

TEST_F(CameraTest, MainPrefersTheMainCameraThenTheFirstEnabled) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* ui = NewCamera("UI Camera");
    Camera* other = NewCamera("Other");
    // Neither camera has the preferred name yet, so the one created first is chosen.
    EXPECT_EQ(Camera::Main(), ui);
    Camera* main = NewCamera("Main Camera");
    // Created last and still chosen, because the name outranks the order.
    EXPECT_EQ(Camera::Main(), main);

    main->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), ui);
    // Here the object is switched off and not the component. Either one takes a camera out of the
    // choice.
    ui->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), other);
    eng::Destroy(other->GetGameObject());
    eng::Dispatcher::Main().Clear();
    eng::SceneManager::Main().UnloadAll();
    // With the scenes unloaded the answer is null again, not a pointer to a camera that is gone.
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, LooksDownItsForwardWithWorldXOnTheRight) {
    Camera* cam = NewCamera("Main Camera");
    cam->GetTransform().SetPosition({0, 2, -10});
    const float aspect = 640.0f / 1136.0f;

    // The point lies straight ahead, from z -10 to z 0. It therefore falls in the middle at 0.5,
    // 0.5 with a distance of 10.
    const glm::vec3 ahead = cam->WorldToViewportPoint({0, 2, 0}, aspect);
    EXPECT_NEAR(ahead.x, 0.5f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.5f, 1e-5f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    EXPECT_GT(cam->WorldToViewportPoint({1, 2, 0}, aspect).x, 0.5f);
    EXPECT_GT(cam->WorldToViewportPoint({0, 3, 0}, aspect).y, 0.5f);
    EXPECT_LT(cam->WorldToViewportPoint({0, 2, -20}, aspect).z, 0.0f); // behind

    // Turned to look along +x, its right is world -z.
    cam->GetTransform().SetRotation(eng::Transform::Euler({0, 90, 0}));
    // From (0, 2, -10) this point is 10 units along +x, so after the turn it is straight ahead.
    EXPECT_NEAR(cam->WorldToViewportPoint({10, 2, -10}, aspect).x, 0.5f, 1e-5f);
    EXPECT_GT(cam->WorldToViewportPoint({10, 2, -12}, aspect).x, 0.5f);
}

TEST_F(CameraTest, ProjectionFollowsFieldOfViewClipPlanesAndOrthographicSize) {
    Camera* cam = NewCamera("Main Camera");
    cam->SetFieldOfView(90.0f);
    cam->SetClipPlanes(1.0f, 100.0f);
    // At 90 degrees a point as high as it is far sits on the top edge.
    EXPECT_NEAR(cam->WorldToViewportPoint({0, 5, 5}, 1.0f).y, 1.0f, 1e-5f);
    const glm::mat4 p = cam->ProjectionMatrix(1.0f);
    // These points are in the camera's own space, where looking ahead is -z. After the division by
    // w the near plane at -1 maps to -1 and the far plane at -100 maps to 1.
    const glm::vec4 nearPoint = p * glm::vec4(0, 0, -1, 1);
    const glm::vec4 farPoint = p * glm::vec4(0, 0, -100, 1);
    EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-5f);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-4f);

    cam->SetClipPlanes(5.0f, 2.0f); // far before near is pushed past it
    EXPECT_GT(cam->FarClip(), cam->NearClip());
    // The projection uses the tangent of half the angle, which has no finite value at 180 degrees,
    // so the angle has to stay below that.
    cam->SetFieldOfView(500.0f);
    EXPECT_LT(cam->FieldOfView(), 180.0f);

    cam->SetOrthographic(true);
    cam->SetOrthographicSize(4.0f);
    // Sets an ordinary range again after the reversed pair above, so that the points at 50 and 3
    // lie between the planes.
    cam->SetClipPlanes(0.1f, 100.0f);
    // Half height 4 at any distance; the width follows the aspect.
    EXPECT_NEAR(cam->WorldToViewportPoint({0, 4, 50}, 0.5f).y, 1.0f, 1e-5f);
    // Half the width is 4 * 0.5 = 2, so x 2 is exactly on the right edge.
    EXPECT_NEAR(cam->WorldToViewportPoint({2, 0, 3}, 0.5f).x, 1.0f, 1e-5f);
}

} // namespace
