// The house ads in a real window (Mesa's software GL under Xvfb): a rewarded video's card
// over the dimmed race with its countdown, the banner strip along the bottom, and the close
// that only the end of the countdown allows, by key.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <stb_image.h>

#include "engine/platform/Input.h"
#include "game/admediation/ADCenter.h"
#include "game/admediation/ADUtil.h"
#include "game/main/WindowedGame.h"
#include "game/services/AdAgent.h"
#include "game/ui/framework/lobby/UIHouseAdBanner.h"
#include "game/ui/framework/lobby/UIHouseAdFrame.h"
#include "game/ui/windows/HouseAdPresenter.h"
#include "game/ui/windows/HouseAdWindow.h"
#include "support/TempDir.h"
#include "uikit/GButton.h"
#include "uikit/GGraph.h"
#include "uikit/GRoot.h"
#include "uikit/GTextField.h"
#include "uikit/UIPackage.h"

namespace {

// Shows a video ad and a banner in the windowed game, reads the screenshot back to check colours,
// then moves the ad clock on by hand to check countdown, reward and close. The ads have to be up
// before the game runs, since the screenshot is taken half a second into the run. A picture holds
// the decoded pixels, four bytes apiece, and averages a small square of them; that mean is then
// measured against the colour the ad asked for.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    // Mean colour of a small square around a root point.
    std::array<float, 3> Around(uikit::Vec2 rootPoint, int half = 3) const {
        // Callers give points in the toolkit's root coordinates, while the picture is in screen
        // pixels. With half at 3 the square is 7 by 7, or 49 pixels.
        const uikit::Vec2 at = uikit::GRoot::Inst().RootToScreen(rootPoint);
        std::array<float, 3> sum{};
        int n = 0;
        for (int y = static_cast<int>(at.y) - half; y <= static_cast<int>(at.y) + half; ++y)
            for (int x = static_cast<int>(at.x) - half; x <= static_cast<int>(at.x) + half; ++x)
                if (x >= 0 && y >= 0 && x < width && y < height) {
                    // Rows lie one after another, four bytes a pixel: in a picture 360 wide, x 2
                    // and y 1 start at byte (360 + 2) * 4 = 1448. The alpha byte is left out of
                    // the mean.
                    for (int c = 0; c < 3; ++c) sum[c] += rgba[(static_cast<size_t>(y) * width + x) * 4 + c] / 255.0f;
                    ++n;
                }
        // Pixels outside the picture are skipped, so n can be 0; dividing by 1 then gives black
        // and not a NaN.
        for (auto& s : sum) s /= static_cast<float>(std::max(n, 1));
        return sum;
    }
};

Picture Load(const std::filesystem::path& path) {
    Picture p;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds, which is why the copy below takes width *
    // height * 4 bytes. A file that fails to load leaves the pixels empty.
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
    if (data) p.rgba.assign(data, data + static_cast<size_t>(p.width) * p.height * 4);
    stbi_image_free(data);
    return p;
}

float Distance(const std::array<float, 3>& a, unsigned rgba) {
    // Red sits in the top byte and alpha, in the lowest, is ignored: 0x1565C0FF gives 21, 101 and
    // 192 of 255, or about 0.08, 0.40 and 0.75.
    const float b[3] = {((rgba >> 24) & 0xFF) / 255.0f, ((rgba >> 16) & 0xFF) / 255.0f, ((rgba >> 8) & 0xFF) / 255.0f};
    float d = 0;
    for (int c = 0; c < 3; ++c) d += (a[c] - b[c]) * (a[c] - b[c]);
    return std::sqrt(d);
}

TEST(HouseAdWindowDisplayTest, AVideoCardDrawsOverTheRaceAndClosesByKeyOnlyAfterItsCountdown) {
    // Without a display no window can open, so the test is skipped and not failed.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
    test::TempDir dir;
    const auto shot = dir.Path() / "house_ad.png";
    WindowedGame::Options o;
    o.packageRoot = KORVEL_ASSETS_DIR;
    o.dataDir = dir.Path() / "data";
    o.seed = 7;
    o.level = 1;
    o.window.size = {360, 640};
    o.screenshot = shot.string();
    o.screenshotAt = 0.5;
    WindowedGame game(o);
    ASSERT_TRUE(game.Open());
    ASSERT_TRUE(game.RunStartup()) << "the preload window hands over to the race screen";
    ASSERT_NE(uikit::UIPackage::GetByName("Lobby"), nullptr) << "the preload window has loaded the package";
    AdAgent::inst().InitAd();
    auto* presenter = HouseAdPresenter::Current();
    ASSERT_NE(presenter, nullptr) << "the windowed game shows its ads in windows";

    const AdCreative ad{.title = "KORVEL SKINS", .text = "Finish first and fill the bar for a new skin",
                        .colour = 0x1565C0FFu, .countdownSec = 15};
    int rewarded = 0, closed = 0;
    // Read just before the ad is shown; the times further down are counted from here.
    const float shownAt = ADUtil::realtimeSinceStartup();
    ASSERT_TRUE(presenter->ShowFullScreen(AD_TYPE::VIDEO, ad,
                                          {.countdownFinished = [&] { ++rewarded; }, .closed = [&] { ++closed; }}));
    // The refused ad shares the closed counter, so a callback from it would show up in the counts
    // checked later.
    EXPECT_FALSE(presenter->ShowFullScreen(AD_TYPE::INTERSTITIAL, ad, {.closed = [&] { ++closed; }}))
        << "one full-screen ad at a time";
    ASSERT_TRUE(presenter->ShowBanner({.title = "KORVEL", .text = "Pick the shape", .colour = 0xC62828FFu}, {}));
    ASSERT_EQ(game.Run(), 0);
    if (const char* keep = std::getenv("KORVEL_KEEP_SHOTS"))
        std::filesystem::copy_file(shot, std::filesystem::path(keep) / "house_ad.png",
                                   std::filesystem::copy_options::overwrite_existing);

    HouseAdWindow* window = presenter->Showing();
    ASSERT_NE(window, nullptr);
    UIHouseAdFrame& panel = *window->Panel();
    const Picture picture = Load(shot);
    ASSERT_GT(picture.width, 0);
    // A point 30 in from the card's left edge and 30 up from its bottom, turned into root
    // coordinates for the picture.
    const uikit::Vec2 card = panel.imgCard->LocalToRoot({30, panel.imgCard->Height() - 30});
    EXPECT_LT(Distance(picture.Around(card), ad.colour), 0.08f) << "the card in the ad's colour";
    const uikit::Vec2 corner = panel.LocalToRoot({8, 8});
    const auto dim = picture.Around(corner);
    // The sum runs from 0 for black to 3 for white, so 0.5 means a mean below 0.17 for each
    // colour.
    EXPECT_LT(dim[0] + dim[1] + dim[2], 0.5f) << "the race dimmed around it";
    UIHouseAdBanner* banner = presenter->Banner();
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->Visible()) << "a full-screen ad covers the banner";
    // Hidden or not, the banner keeps its place: its lower edge has to meet the bottom of the root
    // within one unit.
    EXPECT_NEAR(banner->LocalToRoot({0, banner->Height()}).y, uikit::GRoot::Inst().Height(), 1.0f);
    const float watched = ADUtil::realtimeSinceStartup() - shownAt;
    // The run takes real time that differs from machine to machine, so the expected text is worked
    // out from the clock. Rounding up means 14.4 s left reads "15".
    EXPECT_EQ(panel.lblCountdown->Text(), std::to_string(static_cast<int>(std::ceil(15.0f - watched))));
    EXPECT_FALSE(panel.btnClose->Shown());

    // The run has returned and no frames follow, so keys go straight to the root and time is
    // passed to the ad centre by hand.
    uikit::GRoot::Inst().KeyDown(static_cast<int>(eng::KeyCode::Escape));
    EXPECT_EQ(closed, 0) << "no close before the countdown ends";
    // 15 - 10.2 leaves 4.8 s, shown as "5".
    ADCenter::Update(shownAt + 10.2f);
    EXPECT_EQ(panel.lblCountdown->Text(), "5");
    EXPECT_EQ(rewarded, 0);
    // Just past the 15 s: the reward arrives once, and the same key that was refused above now
    // closes the ad.
    ADCenter::Update(shownAt + 15.1f);
    EXPECT_EQ(rewarded, 1);
    EXPECT_TRUE(panel.btnClose->Shown());
    uikit::GRoot::Inst().KeyDown(static_cast<int>(eng::KeyCode::Escape));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(presenter->Showing(), nullptr);
    EXPECT_TRUE(banner->Visible()) << "and shows again after it";
    // The window must be gone from the root's list too, not just forgotten by the presenter.
    EXPECT_TRUE(std::none_of(uikit::GRoot::Inst().Windows().begin(), uikit::GRoot::Inst().Windows().end(),
                             [](uikit::GWindow* w) { return w->Name() == "HouseAdWindow"; }));
    presenter->HideBanner();
    EXPECT_EQ(presenter->Banner(), nullptr);
}

} // namespace
