/*
 * Checks that the generated UI classes are tied to their package items and find their child parts.
 * The binders register a class per item URL with the object factory, and CreateInstance then
 * builds the item and fills the part pointers by child name. One test runs over the shipped
 * packages and expects no warning; another puts a cut-down "Lobby" package in their place to see
 * what missing parts and items do. Extensions and packages are global, so the fixture clears them
 * on both sides of each test.
 */
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "game/app/Message.h"
#include "game/ui/framework/LobbyBinder.h"
#include "game/ui/framework/PreloadBinder.h"
#include "game/ui/framework/UIClassExpectations.h"
#include "game/ui/framework/UIPackageCheck.h"
#include "game/ui/framework/lobby/UIFinishFrame.h"
#include "game/ui/framework/lobby/UIGameMain.h"
#include "game/ui/framework/lobby/UIShapeSkinProcessFrame.h"
#include "game/ui/framework/lobby/UIWindowBase.h"
#include "game/ui/windows/UIModalWaitingFrame.h"
#include "support/LogCapture.h"
#include "uikit/GList.h"
#include "uikit/ObjectFactory.h"
#include "uikit/UIPackage.h"

namespace {

class BoundComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Resources::SetRoots(KORVEL_ASSETS_DIR);
        uikit::ObjectFactory::ClearExtensions();
        uikit::UIPackage::RemoveAllPackages();
        // Has to follow ClearExtensions: binding a class that is already bound logs a warning,
        // which would blur the tests that look for warnings.
        LobbyBinder::BindAll();
        PreloadBinder::BindAll();
    }
    void TearDown() override {
        uikit::ObjectFactory::ClearExtensions();
        uikit::UIPackage::RemoveAllPackages();
        Message::ResetInstance();
    }
};

TEST_F(BoundComponentTest, EveryClassIsBoundOnceAndASecondBindIsLogged) {
    for (auto& e : UIClassExpectations::All()) EXPECT_TRUE(uikit::ObjectFactory::HasExtension(e.url)) << e.className;
    test::LogCapture log;
    // SetUp has bound everything once, so this is the second bind for each lobby class.
    LobbyBinder::BindAll();
    EXPECT_TRUE(log.Has(UIGameMain::URL, eng::LogLevel::Warning));
}

TEST_F(BoundComponentTest, TheShippedPackagesGiveEveryClassAllItsParts) {
    test::LogCapture log;
    auto problems = UIPackageCheck::Run();
    for (auto& p : problems) ADD_FAILURE() << p.Text();
    auto main = UIGameMain::CreateInstance();
    ASSERT_NE(main, nullptr);
    EXPECT_NE(main->processFrame, nullptr);
    EXPECT_NE(main->leveEditCom, nullptr);
    EXPECT_NE(main->lstChangeBtn, nullptr);
    EXPECT_NE(main->t0, nullptr);
    auto finish = UIFinishFrame::CreateInstance();
    ASSERT_NE(finish, nullptr);
    // Stops here on null, because the next line reads a part of this nested component.
    ASSERT_NE(finish->skinProcessCom, nullptr);
    EXPECT_NE(finish->skinProcessCom->player_skin2, nullptr);
    EXPECT_NE(UIModalWaitingFrame::CreateInstance(), nullptr);
    EXPECT_EQ(log.CountAtLeast(eng::LogLevel::Warning), 0) << log.All();
}

TEST_F(BoundComponentTest, MissingPartsAreLoggedAndStayEmpty) {
    // This "Lobby" has a WindowBase without children and no GameMain at all. The first still gives
    // an object with an empty btnClose, the second gives null.
    ASSERT_NE(uikit::UIPackage::AddPackageFromText(
                  R"({"name": "Lobby", "id": "tfa86gaa", "items": [{"name": "WindowBase", "id": "kfjb1j", "type": "label"}]})",
                  "UI/Lobby"),
              nullptr);
    test::LogCapture log;
    auto frame = UIWindowBase::CreateInstance();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->btnClose, nullptr);
    EXPECT_TRUE(log.Has("package \"Lobby\" item \"WindowBase\" has no child \"btnClose\"")) << log.All();
    EXPECT_EQ(UIGameMain::CreateInstance(), nullptr);
    EXPECT_TRUE(log.Has("has no item \"GameMain\""));
}

} // namespace
