/*
 * Checks the size Screen reports and the camera that Camera::main() picks. Both depend on global
 * state: the screen test resets Screen itself, and the camera fixture empties the World around a
 * test, so that cameras left by one test cannot be found by the next.
 */
#include <gtest/gtest.h>

#include "platform/display/Screen.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"

namespace vorn::platform {
namespace {

TEST(ScreenTest, HeadlessSizeUntilTheWindowSetsOne) {
    Screen::Reset();
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);

    Screen::SetSize(1920, 1080);
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);

    CapturedLog log;
    // A size is taken or refused as a whole: 800x0 must not leave a width of 800 behind. The three
    // refusals account for the three warnings.
    for (auto [w, h] : {std::pair{0, 600}, {800, 0}, {-1, -1}}) {
        Screen::SetSize(w, h);
        EXPECT_EQ(Screen::width(), 1920) << w << "x" << h;
        EXPECT_EQ(Screen::height(), 1080) << w << "x" << h;
    }
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 3u);

    Screen::Reset();
    EXPECT_EQ(Screen::width(), 1280);
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { World::Reset(); }
    void TearDown() override { World::Reset(); }

    static Handle<Camera> NewCamera(const char* name, const char* tag) {
        auto camera = World::CreateGameObject(name)->AddComponent<Camera>();
        camera->tag = tag;
        return camera;
    }
};

TEST_F(CameraTest, CreateMainMakesTheTaggedCamera) {
    EXPECT_FALSE(Camera::main());
    auto camera = Camera::CreateMain();

    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->gameObject().name, "Main Camera");
    EXPECT_EQ(camera->tag, "MainCamera");
    EXPECT_EQ(camera->fieldOfView, 60.0f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.3f);
    EXPECT_EQ(camera->farClipPlane, 1000.0f);
    EXPECT_FALSE(camera->orthographic);
    EXPECT_EQ(Camera::main(), camera);
}

TEST_F(CameraTest, MainIsTheFirstTaggedCameraThatIsLive) {
    auto untagged = NewCamera("Preview", "Untagged");
    auto disabled = NewCamera("Old", "MainCamera");
    auto inactive = NewCamera("Hidden", "MainCamera");
    auto second = NewCamera("Second", "MainCamera");
    auto third = NewCamera("Third", "MainCamera");
    // Both stand before `second` in creation order, so main() must pass over them for their state,
    // one through the component, the other through its object.
    disabled->SetEnabled(false);
    inactive->gameObject().SetActive(false);

    EXPECT_EQ(Camera::main(), second);

    disabled->SetEnabled(true);
    EXPECT_EQ(Camera::main(), disabled) << "first in creation order once it is enabled again";

    // Destroys the component alone, and no frame ends before the next check, so main() has to skip
    // a camera that still exists.
    World::Destroy(disabled);
    EXPECT_EQ(Camera::main(), second) << "a camera being destroyed is skipped before it is freed";
    World::Destroy(Handle<GameObject>(&second->gameObject()));
    World::EndOfFrame();
    EXPECT_EQ(Camera::main(), third);

    World::Destroy(third);
    World::EndOfFrame();
    EXPECT_FALSE(Camera::main()) << untagged->gameObject().name << " is not tagged";
}

}  // namespace
}  // namespace vorn::platform
