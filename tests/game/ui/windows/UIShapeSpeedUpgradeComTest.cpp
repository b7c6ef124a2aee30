// The speed-upgrade offers of the race screen, clicked headless: prices and pages, the toast
// of a player short of coins, a purchase that replaces its offer and speeds the racer up,
// and offers that run out.
#include <gtest/gtest.h>

#include "game/progress/KorvelModel.h"
#include "game/race/GameControl.h"
#include "game/services/ADTrader.h"
#include "game/ui/framework/lobby/UIGameMain.h"
#include "game/ui/framework/lobby/UIGameTipFrame.h"
#include "game/ui/framework/lobby/UIShowCoinCom.h"
#include "game/ui/framework/lobby/UIUpgradeSpeedCoinBtn.h"
#include "game/ui/framework/lobby/UIUpgradeSpeedFrame.h"
#include "game/ui/framework/lobby/UIUpgradeSpeedVideoBtn.h"
#include "game/ui/windows/GameMainWindow.h"
#include "game/ui/windows/GameTool.h"
#include "game/ui/windows/RaceScreenFixture.h"
#include "game/ui/windows/UIShapeSpeedUpgradeCom.h"
#include "game/vehicles/PlayerControl.h"
#include "uikit/Controller.h"
#include "uikit/GList.h"
#include "uikit/GTextField.h"

namespace {

// Works on the offers as the race screen holds them, clicking real cards and checking the model,
// the cards and the racer together.
class UIShapeSpeedUpgradeComTest : public RaceScreenFixture {
protected:
    // Asks the screen anew on each call, because a purchase can take a card out or move the others
    // up; an earlier result may no longer match.
    std::vector<UIShapeSpeedUpgradeCom*> Offers() const { return Screen().UpgradeItems(); }
    // Every shape at its last step except `open`, one step short of it.
    static void UpgradeAllBut(std::initializer_list<PlayerType> open) {
        KorvelModel& model = KorvelModel::inst();
        for (const SpeedUpgradeData& row : *model.SpeedUpgradeTable()) {
            // True for the shapes named in open, which stop short of the last step; the others
            // take every row.
            const bool held = std::find(open.begin(), open.end(), row.playerType) != open.end();
            // For a shape in open the rows of levels 1 to 4 are applied and that of level 5 is
            // passed over, which leaves exactly one offer for it.
            if (!held || row.playerLevel < 5)
                model.UpgradePlayerSpeedLevel(row.playerType, row.playerLevel, 0);
        }
    }
};

TEST_F(UIShapeSpeedUpgradeComTest, EachOfferShowsItsShapeLevelAndPriceAndAShortPlayerGetsAToast) {
    Launch(3);
    const auto offers = Offers();
    // Cards and data run in parallel: the card at index i shows the row at index i, and itemIndex
    // holds that same number.
    const auto& list = Screen().SpeedUpgradeList();
    ASSERT_EQ(offers.size(), 3u);
    ASSERT_EQ(list.size(), 3u);
    for (size_t i = 0; i < offers.size(); ++i) {
        const SpeedUpgradeData& data = *list[i];
        EXPECT_EQ(offers[i]->UpgradeData(), list[i]);
        EXPECT_EQ(offers[i]->itemIndex, static_cast<int>(i));
        EXPECT_EQ(offers[i]->ctrlShape->SelectedIndex(), static_cast<int>(data.playerType));
        EXPECT_EQ(offers[i]->lblLevel->Text(), "Level " + std::to_string(data.playerLevel));
        EXPECT_EQ(offers[i]->lblDesc->Text(), "+3% SPEED");
        EXPECT_EQ(offers[i]->btnCoin->lblCoin1->Text(), std::to_string(data.needCoin));
        // Page 1 is the look of a price the player cannot pay, page 0 of one they can.
        EXPECT_EQ(offers[i]->btnCoin->ctrlCoin->SelectedIndex(), 1) << "not enough coins";
        EXPECT_EQ(offers[i]->ctrlUpgrade->SelectedIndex(), 0) << "no video to offer instead";
        EXPECT_GE(offers[i]->Height(), 88.0f) << "the whole card takes the tap";
    }
    Click(offers[0]);
    ASSERT_NE(GameTool::GameTip(), nullptr);
    EXPECT_EQ(GameTool::GameTip()->lblTip->Text(), "Not enough coins");
    // The tap on a card that is too dear raises the toast and leaves the shape at level 0.
    EXPECT_EQ(KorvelModel::inst().GetPlayerSpeedLevel(list[0]->playerType), 0);

    // The panel goes with the start and comes back for the next race.
    Click(Main().frmClick);
    EXPECT_FALSE(Main().upgradeSpeedFrm->Visible());
    // The list is emptied as well as hidden, and going back fills it again for the next race.
    EXPECT_EQ(Main().upgradeSpeedFrm->lstPlayerUpgrade->NumItems(), 0);
    Click(Main().btnBack);
    EXPECT_TRUE(Main().upgradeSpeedFrm->Visible());
    EXPECT_EQ(Offers().size(), 3u);
}

TEST_F(UIShapeSpeedUpgradeComTest, ACoinPurchaseIsStoredReplacesItsOfferAndSpeedsTheRacerUp) {
    Launch(10); // more shapes waiting than are offered
    KorvelModel& model = KorvelModel::inst();
    model.AddCoin(1000, true);
    // A copy of the list, so it still holds the old offers once the purchase has changed the
    // screen's own.
    const auto before = Screen().SpeedUpgradeList();
    const auto offer = std::find_if(before.begin(), before.end(), [](const SpeedUpgradeData* d) {
        return d->playerType == PlayerType::Player;
    });
    ASSERT_NE(offer, before.end()) << "the racer's own shape, on foot at the start";
    // The place in the data is also the place of the card to click.
    const size_t index = static_cast<size_t>(offer - before.begin());
    // The row is copied by value for its price and level, while the iterator stays for comparing
    // which row is offered.
    const SpeedUpgradeData bought = **offer;
    EXPECT_EQ(Offers()[index]->btnCoin->ctrlCoin->SelectedIndex(), 0) << "affordable";

    Click(Offers()[index]->btnCoin);
    EXPECT_EQ(model.GetCoin(), 1000 - bought.needCoin);
    EXPECT_EQ(Main().showCoinCom->lblCoin->Text(), std::to_string(1000 - bought.needCoin));
    // A row names the level reached by buying it, not the one held before.
    EXPECT_EQ(model.GetPlayerSpeedLevel(PlayerType::Player), bought.playerLevel);
    const PlayerControl* racer = GameControl::inst()->GetPlayer(PlayerControlType::Normal);
    // The bonus is a fraction added to 1, so one of 0.03 would make the rate 1.03. The racer
    // already on the track gets it without a new race.
    EXPECT_FLOAT_EQ(racer->SpeedRate(), 1.0f + model.GetPlayerSpeedRate(PlayerType::Player))
        << "applied at once";

    const auto after = Screen().SpeedUpgradeList();
    ASSERT_EQ(after.size(), before.size());
    // Compares row addresses: the same place must now hold another row, and every other place the
    // very row it had.
    EXPECT_NE(after[index], *offer);
    for (size_t i = 0; i < after.size(); ++i)
        if (i != index) {
            EXPECT_EQ(after[i], before[i]) << "the other offers stay";
        }
    // The card changes while it is hidden, so its shape and its scale of 1 are checked after the
    // animation has ended.
    RunSeconds(0.8); // hidden and shown again
    EXPECT_EQ(Offers()[index]->UpgradeData(), after[index]);
    EXPECT_EQ(Offers()[index]->ctrlShape->SelectedIndex(), static_cast<int>(after[index]->playerType));
    EXPECT_FLOAT_EQ(Offers()[index]->Scale().x, 1.0f);

    // Launching again shows that level and coins were stored. The model is fetched anew, because
    // the reference above was taken before the relaunch.
    Launch();
    EXPECT_EQ(KorvelModel::inst().GetPlayerSpeedLevel(PlayerType::Player), bought.playerLevel);
    EXPECT_EQ(KorvelModel::inst().GetCoin(), 1000 - bought.needCoin);
}

TEST_F(UIShapeSpeedUpgradeComTest, AVideoBuysTheOfferForFreeAndOneCutShortBuysNothing) {
    Launch(10);
    KorvelModel& model = KorvelModel::inst();
    // The pointer tells later whether the offer was replaced; the copy beside it keeps the values
    // that the purchase is checked against.
    const SpeedUpgradeData* offer = Screen().SpeedUpgradeList()[1];
    const SpeedUpgradeData bought = *offer;
    // Calls the closing handler directly, so no video has to play. The arguments are the row, its
    // place in the list and whether the video was watched to its end; only the last differs
    // between the two calls.
    UIShapeSpeedUpgradeCom::OnUpgradeVideoClose(bought, 1, false);
    EXPECT_EQ(GameTool::GameTip()->lblTip->Text(), "The video did not finish: no reward");
    EXPECT_EQ(model.GetPlayerSpeedLevel(bought.playerType), 0);
    EXPECT_EQ(Screen().SpeedUpgradeList()[1], offer);
    UIShapeSpeedUpgradeCom::OnUpgradeVideoClose(bought, 1, true);
    EXPECT_EQ(model.GetPlayerSpeedLevel(bought.playerType), bought.playerLevel);
    EXPECT_EQ(model.GetCoin(), 0) << "free";
    EXPECT_NE(Screen().SpeedUpgradeList()[1], offer) << "the next offer in its place";
}

TEST_F(UIShapeSpeedUpgradeComTest, OffersThatRunOutLeaveTheListAndTheLastOneHidesThePanel) {
    Launch(60);
    UpgradeAllBut({PlayerType::Car, PlayerType::Player});
    KorvelModel::inst().AddCoin(5000, false);
    // The list is not rebuilt by the upgrades made above, so a race is started and left again to
    // get one.
    Click(Main().frmClick); // a fresh list with the next race
    Click(Main().btnBack);
    ASSERT_EQ(Offers().size(), 2u);
    ASSERT_EQ(Offers()[0]->UpgradeData()->playerType, PlayerType::Car) << "table order";
    // Kept to show that the card itself moves up, with its index going from 1 to 0, instead of a
    // new one being made.
    UIShapeSpeedUpgradeCom* second = Offers()[1];
    Click(Offers()[0]);
    ASSERT_EQ(Offers().size(), 1u) << "the bought offer leaves the list";
    EXPECT_EQ(Offers()[0], second) << "the one after it moves up";
    EXPECT_EQ(second->itemIndex, 0);
    // With nothing left to offer, the whole panel disappears along with its last card.
    Click(Offers()[0]); // the racer's own shape, last
    EXPECT_FALSE(Main().upgradeSpeedFrm->Visible());
    EXPECT_TRUE(Screen().UpgradeItems().empty());
    KorvelModel& model = KorvelModel::inst();
    EXPECT_EQ(model.GetPlayerSpeedLevel(PlayerType::Car), 5);
    EXPECT_EQ(model.GetPlayerSpeedLevel(PlayerType::Player), 5);
    EXPECT_FLOAT_EQ(GameControl::inst()->GetPlayer(PlayerControlType::Normal)->SpeedRate(),
                    1.0f + model.GetPlayerSpeedRate(PlayerType::Player))
        << "the last offer's bonus reaches the racer at the start too";
}

TEST_F(UIShapeSpeedUpgradeComTest, FromLevelThreeAShortPlayerIsOfferedAVideoOnlyWhenOneIsReady) {
    // One level on each side of the bound. The player has no coins in either, so the price alone
    // would be out of reach both times.
    for (int level : {2, 3}) {
        Launch(level);
        // The expected result is worked out from the same two conditions, so the test holds
        // whether or not a video is ready where it runs. Below the bound it is false in any case.
        const bool video = level >= UIShapeSpeedUpgradeCom::VIDEO_MIN_LEVEL &&
                           ADTrader::inst().IsAvaiable(UIShapeSpeedUpgradeCom::VIDEO_SCENE);
        for (UIShapeSpeedUpgradeCom* offer : Offers()) {
            EXPECT_EQ(offer->ctrlUpgrade->SelectedIndex(), video ? 1 : 0) << "level " << level;
            // The two buttons exclude each other: a card shows either the video or the coin price.
            EXPECT_EQ(offer->btnVideo->Visible(), video);
            EXPECT_EQ(offer->btnCoin->Visible(), !video);
        }
    }
}

} // namespace
