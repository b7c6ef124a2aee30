#include "AdLayerFixture.h"

#include <thread>

#include "game/admediation/ADCenter.h"
#include "game/admediation/ADGroup.h"
#include "game/admediation/ADUnitBase.h"

namespace {

using test::AdLayerFixture;

class ADUnitBaseTest : public AdLayerFixture {
protected:
    void SetUp() override {
        AdLayerFixture::SetUp();
        Deploy(Doc({Unit("v", "reward.video")}, {Group("g", {"v"})}, {Scene("scn", {Ref("g")})}));
        unit = ADUnitBase::Find("v");
        At(10);
    }
    std::shared_ptr<ADUnitBase> unit;
};

TEST_F(ADUnitBaseTest, ReportsEveryStepOfItsLifeWithTheTimesAndWhereItShowed) {
    ADCenter::Load("scn");
    At(12.5f);
    network->Fill("v");
    At(12.5f);
    At(20);
    ADCenter::Show("scn", [](bool) {});
    At(20);
    network->Click();
    network->FinishCountdown();
    network->Close();
    At(30);
    std::vector<std::string> events;
    for (auto& r : reports) events.push_back(r.event);
    EXPECT_EQ(events, (std::vector<std::string>{"ad_request", "ad_loaded", "ad_showed", "ad_paid", "ad_clicked",
                                                "ad_close"}));
    for (auto& r : reports) {
        EXPECT_EQ(r.source, "admob");
        EXPECT_EQ(r.unit, "v");
        EXPECT_EQ(r.adType, static_cast<int>(AD_TYPE::VIDEO));
    }
    auto& request = reports[0];
    EXPECT_EQ(request.game, -1);
    EXPECT_EQ(request.loadSec, -1);
    EXPECT_EQ(reports[1].loadSec, 2.5);
    auto& showed = reports[2];
    EXPECT_EQ(showed.loadSec, 7.5) << "time since the ad loaded";
    EXPECT_EQ(showed.game, 0) << "the host's last game";
    EXPECT_EQ(showed.scene, "scn");
    EXPECT_EQ(showed.group, "g");
    EXPECT_EQ(reports[3].paidType, 1);
    EXPECT_EQ(reports[3].paidValue, 0.004);
    EXPECT_EQ(reports[0].paidType, 0);
    EXPECT_EQ(reports.back().group, "g");
    EXPECT_EQ(unit->CurState(), AD_UNIT_STATE::CLOSED);
    EXPECT_TRUE(unit->LastGroupShown().empty()) << "forgotten once the close is handled";
}

TEST_F(ADUnitBaseTest, AnErrorIsReportedWithItsReasonAndCountsOnlyWhenTheNetworkGaveOne) {
    for (auto message : {"No fill", "", "Timeout"}) {
        ADCenter::Load("scn");
        network->Fail("v", message);
        At(11);
        EXPECT_EQ(unit->CurState(), AD_UNIT_STATE::ERROR);
        EXPECT_EQ(unit->PreState(), std::string(message) == "No fill" ? AD_UNIT_STATE::INIT : AD_UNIT_STATE::ERROR);
    }
    auto errors = Reports("ad_error");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].reason, "No fill");
    EXPECT_EQ(errors[1].reason, "Timeout");
    EXPECT_EQ(errors[1].fcnt, 3) << "errors in a row";
    EXPECT_EQ(errors[1].ftotal, 3);
}

TEST_F(ADUnitBaseTest, AReportFromANetworkThreadReachesTheUnitOnlyOnTheMainThread) {
    ADCenter::Load("scn");
    auto events = unit->Events();
    std::thread([events] { events.OnLoaded(); }).join();
    EXPECT_EQ(unit->CurState(), AD_UNIT_STATE::LOADING);
    Pump();
    EXPECT_EQ(unit->CurState(), AD_UNIT_STATE::LOADED);

    // A report for a unit that is gone by the time it arrives reaches nothing.
    std::thread([events] { events.OnError("late"); }).join();
    unit.reset();
    ADGroup::ResetInstance();
    ADUnitBase::ResetInstance();
    Pump();
    EXPECT_TRUE(Reports("ad_error").empty());
}

TEST_F(ADUnitBaseTest, ASecondCloseOfOneShowIsIgnored) {
    ADCenter::Load("scn");
    network->Fill("v");
    At(11);
    int closes = 0;
    ADCenter::Show("scn", [&](bool) { ++closes; });
    unit->OnClose();
    unit->OnClose();
    Pump();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Reports("ad_close").size(), 1u);
}

} // namespace
