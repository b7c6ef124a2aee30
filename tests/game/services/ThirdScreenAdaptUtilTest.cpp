/*
 * Checks how the phone's maker is found in the configured model text, and how the maker decides
 * whether there is a cutout and what size it has. Each cutout case sets the model, the screen
 * insets and, where a window is wanted, a frame loop on a stub platform before it asks. The insets
 * are shared state, so the fixture resets them on teardown.
 */
#include <gtest/gtest.h>

#include "engine/loop/FrameLoop.h"
#include "engine/platform/Screen.h"
#include "game/services/ThirdScreenAdaptUtil.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

using Maker = ThirdScreenAdaptUtil::ManufacturerType;

// A window to ask, with nothing behind it.
struct WindowPlatform final : eng::Platform {
    void PumpEvents(eng::FrameLoop&) override {}
    bool IsHeadless() const override { return false; }
};

struct ThirdScreenAdaptUtilTest : test::ServicesFixture {
    void TearDown() override {
        eng::Screen::Reset();
        ServicesFixture::TearDown();
    }
    // The model is pasted into the JSON unescaped, so it must not contain quotes or backslashes.
    void Device(const std::string& model) { Settings(R"({"device_model": ")" + model + "\"}"); }
};

TEST_F(ThirdScreenAdaptUtilTest, TheMakerIsTheFirstBrandTheModelNames) {
    struct Case {
        const char* model;
        Maker maker;
    };
    const Case cases[] = {
        {"n/a", Maker::NONE},
        {"N/A", Maker::NONE},
        {"Xiaomi Mi 8", Maker::XIAOMI},
        {"redmi by xiaomi", Maker::XIAOMI},
        {"OPPO R15", Maker::OPPO},
        {"vivo oppo", Maker::VIVO},
        {"HUAWEI P20 xiaomi", Maker::HUAWEI},
        {"samsung SM-G960 huawei", Maker::SAMSUNG},
        {"Pixel 7", Maker::NONE},
    };
    for (const auto& c : cases) EXPECT_EQ(ThirdScreenAdaptUtil::ManufacturerOf(c.model), c.maker) << c.model;
}

TEST_F(ThirdScreenAdaptUtilTest, TheCutoutComesFromTheWindowOrFromTheMakersFallback) {
    struct Case {
        const char* model;
        bool window; // a window to ask; headless every plug-in call fails
        bool has;
        int size;
    };
    // The top inset is 88 throughout. With a window HUAWEI and Xiaomi return it, while OPPO gives
    // 80 and vivo 32. Without one HUAWEI gives 0, Xiaomi 89 and vivo still 32, though none of them
    // reports a cutout.
    const Case cases[] = {
        {"HUAWEI P20", true, true, 88},    {"HUAWEI P20", false, false, 0}, {"Xiaomi Mi 8", true, true, 88},
        {"Xiaomi Mi 8", false, false, 89}, {"OPPO R15", true, true, 80},    {"vivo X21", true, true, 32},
        {"vivo X21", false, false, 32},    {"Pixel 7", true, false, 0},     {"n/a", true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model) + (c.window ? " with a window" : " without"));
        Device(c.model);
        eng::Screen::SetInsets({0, 88, 0, 0});
        std::unique_ptr<eng::FrameLoop> loop;
        // The loop is held until the case ends, so the window is there for both questions; a null
        // loop is the headless case.
        if (c.window) loop = std::make_unique<eng::FrameLoop>(std::make_unique<WindowPlatform>());
        EXPECT_EQ(ThirdScreenAdaptUtil::HasCutoutInScreen(), c.has);
        EXPECT_EQ(ThirdScreenAdaptUtil::CutoutSize(), c.size);
    }
}

} // namespace
