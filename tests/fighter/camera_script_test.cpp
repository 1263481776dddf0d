/*
 * Checks how the match camera frames two fighters, follows them, and hands over to and returns
 * from a scripted cinematic move. The fixture builds a world with a main camera, the script and
 * two fighters standing 10 apart, and the start pass lets the script record that distance. Tests
 * then move the fighters or the camera and call the script's fixed update by hand, so each easing
 * step can be worked out exactly. The camera flags live in the global Vorn state, and the engine
 * is reset both before and after each test.
 */
#include <gtest/gtest.h>

#include "core/Vorn.h"
#include "data/FightOptions.h"
#include "data/GlobalInfo.h"
#include "data/MoveInfo.h"
#include "data/ScreenRecords.h"
#include "fighter/CameraScript.h"
#include "game/GameLoop.h"
#include "platform/object/World.h"
#include "platform/render/Light.h"
#include "platform/time/Time.h"
#include "support/ManagerState.h"

namespace vorn {
namespace {

using platform::Camera;
using platform::GameObject;
using platform::Handle;
using platform::Time;
using platform::World;

class CameraScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameLoop::ResetEngine();
        // 1/64 is exact in binary floating point, so a speed of 64 gives an easing factor of
        // exactly 1 and positions can be compared with EXPECT_EQ.
        Time::SetFixedDeltaTime(1.0f / 64);
        auto& config = ManagerState::config();
        config = New<GlobalInfo>();
        config->selectedStage = New<StageOptions>();  // boundaries -38 and 38
        // A plain pointer into the config held by ManagerState; it is valid as long as that config
        // is not replaced.
        options = config->cameraOptions.get();
        options->initialDistance = {0, 4, -40};
        options->initialRotation = {10, 0, 0};
        options->initialFieldOfView = 30;
        camera = Camera::CreateMain();
        // The camera is made first, as the match builder does; the start order still measures the fighters.
        script = World::CreateGameObject("Game")->AddComponent<CameraScript>();
        p1 = World::CreateGameObject("Player1");
        p2 = World::CreateGameObject("Player2");
        p1->transform().localPosition = {-5, 0, 0};
        p2->transform().localPosition = {5, 0, 0};
        // The fighters must be in place before this pass, because startDistance is measured in it:
        // from -5 to 5 is 10.
        World::StartPass();
    }
    void TearDown() override { GameLoop::ResetEngine(); }

    // One step at a follow speed that lands exactly on the wanted place (t = dt × speed = 1).
    Vector3 Wanted() {
        // The override is set again on each call, so a test can change the options or the fighters
        // and read the new goal at once, without leftovers of earlier easing.
        script->OverrideSpeed(64, options->rotationSpeed);
        script->DoFixedUpdate();
        return camera->transform().position();
    }

    CameraOptions* options = nullptr;
    Handle<Camera> camera;
    Handle<CameraScript> script;
    Handle<GameObject> p1, p2;
};

TEST_F(CameraScriptTest, StartFramesTheFightersAndMeasuresTheirDistance) {
    EXPECT_EQ(script->startDistance, 10);
    EXPECT_EQ(camera->transform().position(), (Vector3{0, 4, -40}));
    EXPECT_EQ(camera->fieldOfView, 30);
    EXPECT_EQ(script->currentMovementSpeed, options->movementSpeed);
    EXPECT_FALSE(Vorn::freeCamera());
    EXPECT_FALSE(script->killCamMove);
}

TEST_F(CameraScriptTest, FollowRules) {
    EXPECT_EQ(Wanted(), (Vector3{0, 4, -40}));

    options->followJumpingCharacter = true;
    p2->transform().localPosition = {5, 2, 0};
    EXPECT_EQ(Wanted().y, 4 + 1 + 1) << "the centre rises by 1 and the jump adds half the height difference";
    options->followJumpingCharacter = false;
    p2->transform().localPosition = {5, 0, 0};

    // The fighters are still 10 apart but their midpoint is -100, so the camera's x is held at
    // -30, 8 inside the left boundary of -38.
    p1->transform().localPosition = {-105, 0, 0};
    p2->transform().localPosition = {-95, 0, 0};
    EXPECT_EQ(Wanted().x, -38 + 8);

    // Apart: back off, but not past -maxZoom; closer: in, but not past -minZoom.
    p1->transform().localPosition = {-8, 0, 0};
    // The fighters are now 16 apart, 6 more than at the start, so z goes from -40 to -46. At 60
    // apart it would be -90 and at 2 apart -32, and the zoom limits take over in both cases.
    p2->transform().localPosition = {8, 0, 0};
    EXPECT_EQ(Wanted().z, -46);
    p1->transform().localPosition = {-30, 0, 0};
    p2->transform().localPosition = {30, 0, 0};
    EXPECT_EQ(Wanted().z, -options->maxZoom);
    p1->transform().localPosition = {-1, 0, 0};
    p2->transform().localPosition = {1, 0, 0};
    EXPECT_EQ(Wanted().z, -options->minZoom);
}

TEST_F(CameraScriptTest, OverrideSpeedChangesPositionAndFieldOfViewEasingButNotTheTilt) {
    Vorn::SetNormalizedCam(false);
    camera->transform().localRotation = Quaternion::identity;
    camera->fieldOfView = 60;
    camera->transform().localPosition = {0, 4, -50};
    // Halfway from 60 to 30 is a field of view of 45, and halfway from -50 to -40 is a z of -45.
    script->OverrideSpeed(32, 0);  // t = 0.5
    script->DoFixedUpdate();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45);
    EXPECT_FLOAT_EQ(camera->transform().position().z, -45);
    // The expected tilt uses the configured movementSpeed, neither the 32 nor the 0 passed to
    // OverrideSpeed.
    const Quaternion expected = Quaternion::Slerp(Quaternion::identity, Quaternion::Euler(10, 0, 0),
                                                  Time::fixedDeltaTime() * options->movementSpeed);
    EXPECT_EQ(camera->transform().localRotation, expected) << "rotation eases at the configured speed";
    EXPECT_FALSE(Vorn::normalizedCam());
    // One step leaves the camera short of its goal and the normalized flag false; repeated easing
    // closes the gap until the flag turns true.
    for (int i = 0; i < 400; ++i) script->DoFixedUpdate();
    EXPECT_TRUE(Vorn::normalizedCam());
    script->RestoreSpeed();
    EXPECT_EQ(script->currentMovementSpeed, options->movementSpeed);
}

TEST_F(CameraScriptTest, CinematicModeEasesToTheTargetAndReleaseReturnsToFollowing) {
    auto light = World::CreateGameObject("Player Light")->AddComponent<platform::Light>();
    World::StartPass();
    // The light has to exist before the script starts, so a second script replaces the one made by
    // the fixture. From here on the test steps the new one alone.
    script = World::CreateGameObject("Game2")->AddComponent<CameraScript>();
    World::StartPass();  // a fresh camera that sees the light
    script->MoveCameraToLocation({10, 0, -10}, {0, 90, 0}, 50, 10, "Player1");
    EXPECT_TRUE(Vorn::freeCamera());
    EXPECT_FALSE(Vorn::normalizedCam());
    EXPECT_TRUE(light->enabled());
    EXPECT_EQ(script->GetCameraOwner(), "Player1");

    camera->transform().localPosition = {0, 0, 0};
    camera->fieldOfView = 30;
    script->DoFixedUpdate();
    // t = 10 × 1.8 / 64 = 0.28125, so the first step takes x from 0 to 2.8125 and the field of
    // view from 30 to 35.625.
    const float t = Time::fixedDeltaTime() * 10 * 1.8f;
    EXPECT_FLOAT_EQ(camera->transform().localPosition.x, 10 * t);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 30 + 20 * t);
    // Moving a fighter would shift the goal in follow mode; here the camera must still settle at x
    // = 10.
    p1->transform().localPosition = {-20, 0, 0};
    for (int i = 0; i < 100; ++i) script->DoFixedUpdate();
    EXPECT_FALSE(Vorn::normalizedCam()) << "no follow rule runs";
    EXPECT_NEAR(camera->transform().localPosition.x, 10, 1e-3f);

    script->killCamMove = true;
    const Vector3 held = camera->transform().position();
    script->DoFixedUpdate();
    EXPECT_EQ(camera->transform().position(), held);

    script->killCamMove = false;
    // Releasing clears the free flag and the owner at once, but the light goes off in the next
    // follow step, hence the fixed update before that check.
    script->ReleaseCam();
    EXPECT_FALSE(Vorn::freeCamera());
    EXPECT_EQ(script->GetCameraOwner(), "");
    script->DoFixedUpdate();
    EXPECT_FALSE(light->enabled()) << "follow mode switches the light off";
    script->killCamMove = true;
    const Vector3 following = camera->transform().position();
    script->DoFixedUpdate();
    EXPECT_EQ(camera->transform().position(), following) << "killCamMove holds follow mode too";

    // killCamMove is still set here, yet ResetCam puts the camera back directly, with no step
    // needed.
    script->ResetCam();
    EXPECT_EQ(camera->transform().position(), options->initialDistance);
    script->DisableCam();
    EXPECT_FALSE(camera->enabled());
    // ReleaseCam also undoes DisableCam by enabling the camera again.
    script->ReleaseCam();
    EXPECT_TRUE(camera->enabled());
}

}  // namespace
}  // namespace vorn
