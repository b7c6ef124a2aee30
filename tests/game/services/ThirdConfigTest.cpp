/*
 * Checks the third-party identifiers read from the shipped configuration and from an override file
 * in the configuration directory. The instance reads its files when it is first asked for, so an
 * override must be written before inst is called, and the instance must be reset before a changed
 * file counts.
 */
#include <gtest/gtest.h>

#include "game/services/ThirdConfig.h"
#include "support/LogCapture.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

using ThirdConfigTest = test::ServicesFixture;

TEST_F(ThirdConfigTest, TheShippedIdentifiersKeepTheirFormats) {
    const auto& c = ThirdConfig::inst();
    EXPECT_EQ(c.deepLinkSeparator, "://");
    EXPECT_EQ(c.adjustAppToken.size(), 12u);
    EXPECT_EQ(c.tenjinApiKey.size(), 32u);
    EXPECT_EQ(c.umengAppKey, "");
    EXPECT_EQ(c.buglyAppId, "");
    EXPECT_NE(c.supportMail.find('@'), std::string::npos);
}

TEST_F(ThirdConfigTest, AFileInTheConfigurationDirectoryOverridesKeyByKeyAndNoKeyIsLogged) {
    config.Write(ThirdConfig::FILE_NAME, R"({"supportMail": "help@example.org", "tenjinApiKey": 42,
                                            "adjustToken": "SECRETVALUE1"})");
    test::LogCapture log;
    const auto& c = ThirdConfig::inst();
    EXPECT_EQ(c.supportMail, "help@example.org");
    EXPECT_EQ(c.tenjinApiKey.size(), 32u) << "a bad override keeps the shipped value";
    EXPECT_TRUE(log.Has("key \"tenjinApiKey\": expected a string, found an integer", eng::LogLevel::Warning));
    EXPECT_TRUE(log.Has("key \"adjustToken\": is not a known setting", eng::LogLevel::Warning));
    // The log names the refused key but must not repeat its value, nor the shipped key that stays
    // in force.
    EXPECT_FALSE(log.Has("SECRETVALUE1")) << log.All();
    EXPECT_FALSE(log.Has(c.tenjinApiKey)) << log.All();

    ThirdConfig::ResetInstance();
    // The text stops after the colon, so the file cannot be parsed and the shipped address is used
    // again.
    config.Write(ThirdConfig::FILE_NAME, "{\"supportMail\": ");
    test::LogCapture broken;
    EXPECT_NE(ThirdConfig::inst().supportMail, "help@example.org");
    EXPECT_TRUE(broken.Has("third_config.json is not valid JSON", eng::LogLevel::Warning)) << broken.All();
}

} // namespace
