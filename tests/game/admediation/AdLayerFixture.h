#pragma once
// The ad tests' start: a fresh process, the layer's hooks recording what the layer reports
// and counts, the scripted network behind the GOOGLE units and on screen, and the layer's
// clock moved by hand. Documents are built in the test from the helpers below; a unit's
// network id is its code.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ScriptedAdNetwork.h"
#include "game/admediation/AdHooks.h"

namespace test {

class AdLayerFixture : public ::testing::Test {
protected:
    struct Report {
        std::string event, source, unit, reason;
        double loadSec;
        int64_t game, fcnt, ftotal;
        std::string scene, group;
        int adType, paidType;
        double paidValue;
    };

    void SetUp() override;
    void TearDown() override;

    // The hooks as the fixture hands them, to change one before SetHooks.
    AdHooks Hooks();
    void Deploy(const nlohmann::json& doc);
    // The layer's clock at `seconds`, then everything the dispatcher holds delivered.
    void At(float seconds);
    void Pump();

    std::vector<Report> Reports(const std::string& event) const;

    static nlohmann::json Unit(const std::string& code, const std::string& format = "interstitial", int weight = 0,
                               float reqcd = 0, const std::string& platform = "admob");
    static nlohmann::json Group(const std::string& code, const std::vector<std::string>& units, int cooldown = 0);
    static nlohmann::json Ref(const std::string& group, int policy = 0, int weight = 0);
    static nlohmann::json Scene(const std::string& code, const std::vector<nlohmann::json>& refs);
    static nlohmann::json Doc(const std::vector<nlohmann::json>& units, const std::vector<nlohmann::json>& groups,
                              const std::vector<nlohmann::json>& scenes);

    std::shared_ptr<ScriptedAdNetwork> network;
    std::vector<Report> reports;
    std::map<std::string, int> counts;
    std::vector<bool> videoStates;
};

} // namespace test
