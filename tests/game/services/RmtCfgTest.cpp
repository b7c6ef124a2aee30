/*
 * Checks the typed getters that sit on top of the remote configuration: which key is read, how its
 * text is converted and when a fallback is given instead. Until InitRmtCfg has run, the getters
 * ignore what the backend holds; afterwards they read the current values on each call. The fixture
 * installs the scripted backend before it initialises the service, so the defaults and the fetch
 * go straight to it.
 */
#include <gtest/gtest.h>

#include "game/services/RmtCfg.h"
#include "game/services/RmtCfgDef.h"
#include "tests/game/services/ScriptedRemoteConfigClient.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

struct RmtCfgTest : test::ServicesFixture {
    test::ScriptedRemoteConfigClient* client = nullptr;
    void SetUp() override {
        ServicesFixture::SetUp();
        client = &test::ScriptedRemoteConfigClient::Install();
        RemoteConfig::inst().Init();
    }
};

TEST_F(RmtCfgTest, BeforeTheServiceHasInitialisedEveryGetterGivesItsFallback) {
    // The served values differ from the fallbacks expected below, such as 9 against 2 for the last
    // key, so a getter that read them too early would be caught.
    client->Serve({{"Ad_Cfg_V5", "{}"},
                   {"ShowNativeAd", "false"},
                   {"Ad_Native_Itst_Daily_Click_Max", "7"},
                   {"Ignore_Event", "RATE"},
                   {"Itl_Cnt_To_New_Gift_Open", "9"}});
    const auto& cfg = RmtCfg::inst();
    EXPECT_FALSE(cfg.hasInit);
    EXPECT_TRUE(cfg.ShowNativeAd());
    EXPECT_EQ(cfg.AdNativeItstDailyClickMax(), 0);
    EXPECT_EQ(cfg.FbNativeAdTrapCount(), 0);
    EXPECT_EQ(cfg.AdCfgJsonStr(), "");
    EXPECT_EQ(cfg.IgnoreEvent(), "");
    EXPECT_EQ(cfg.AdsLTVThreshold(), "");
    EXPECT_EQ(cfg.ItlCntToNewGiftOpen(), 2);
}

TEST_F(RmtCfgTest, InitialisingHandsTheDefaultsOverAndStartsAFetch) {
    RmtCfgDef::InitDefault();
    // The default table is filled by InitDefault, so that call has to come before the table is
    // handed over.
    RmtCfg::inst().InitRmtCfg(&RmtCfgDef::defaultCfg);
    EXPECT_TRUE(RmtCfg::inst().hasInit);
    // The fetch accepts cached values up to 900 seconds old.
    EXPECT_EQ(client->fetches, (std::vector<double>{15 * 60}));
    EXPECT_EQ(client->defaults.size(), 15u);
    EXPECT_EQ(client->defaults.at("AD_Rookie_Protect_Sec").StringValue(), "86400");
    EXPECT_EQ(client->defaults.at("ShowNativeAd").StringValue(), "true");
    // Read back through the defaults until the operators' values arrive.
    EXPECT_TRUE(RmtCfg::inst().ShowNativeAd());
    EXPECT_EQ(RmtCfg::inst().AdNativeItstDailyClickMax(), 0);

    RmtCfg::ResetInstance();
    RmtCfg::inst().InitRmtCfg(nullptr); // the built-in table
    // The first table did hold this key, so the second set of defaults replaces the first instead
    // of being merged into it.
    EXPECT_EQ(client->defaults.count("ShowNativeAd"), 0u);
    EXPECT_EQ(client->defaults.at("Itl_Cnt_To_New_Gift_Open").StringValue(), "2");
    EXPECT_EQ(client->defaults.at("Ignore_Event").StringValue(), "");
}

TEST_F(RmtCfgTest, TheMostSpecificKeyWinsAndValuesThatDoNotConvertFallBack) {
    RmtCfg::inst().InitRmtCfg(nullptr);
    // "and_store_" beats the plain key and so does "and_". "many" and "maybe" do not convert, and
    // 99999999999 is too large for a 32-bit int, whose limit is 2147483647, so these three getters
    // give 0, true and 2.
    client->Serve({
        {"and_store_Ad_Cfg_V5", "store"},
        {"Ad_Cfg_V5", "plain"},
        {"and_Fb_Native_Ad_Trap_Count", "3"},
        {"Fb_Native_Ad_Trap_Count", "8"},
        {"Ad_Native_Itst_Daily_Click_Max", "many"},
        {"ShowNativeAd", "maybe"},
        {"Itl_Cnt_To_New_Gift_Open", "99999999999"},
        {"AdsLTVThreshold", "[0.1]"},
    });
    const auto& cfg = RmtCfg::inst();
    EXPECT_EQ(cfg.AdCfgJsonStr(), "store");
    EXPECT_EQ(cfg.FbNativeAdTrapCount(), 3);
    EXPECT_EQ(cfg.AdNativeItstDailyClickMax(), 0);
    EXPECT_TRUE(cfg.ShowNativeAd());
    EXPECT_EQ(cfg.ItlCntToNewGiftOpen(), 2);
    EXPECT_EQ(cfg.AdsLTVThreshold(), "[0.1]");
    // The same reference sees the new values at once, so nothing is cached in between. "FALSE"
    // shows that the case of the letters does not matter.
    client->Serve({{"ShowNativeAd", "FALSE"}, {"Itl_Cnt_To_New_Gift_Open", "4"}});
    EXPECT_FALSE(cfg.ShowNativeAd());
    EXPECT_EQ(cfg.ItlCntToNewGiftOpen(), 4);
    EXPECT_EQ(cfg.AdCfgJsonStr(), "") << "a key nobody holds";
    EXPECT_EQ(RmtCfg::FormatKey("K", true, false), "and_K");
}

} // namespace
