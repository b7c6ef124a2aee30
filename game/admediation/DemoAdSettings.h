#pragma once
// How the demo ad network behaves, from "demo_ads.json" in the configuration directory
// ($XDG_CONFIG_HOME/korvel/, ~/.config/korvel/ when that is unset). Without the file the
// defaults fill nine requests in ten after a second. "fillRate": 0 fills nothing, and
// "failAll": true fails every request with "errorMessage". A bad value is logged with its
// key and keeps its default.
#include <filesystem>
#include <string>

struct DemoAdSettings {
    static constexpr const char* FILE_NAME = "demo_ads.json";

    float latencySec = 1.0f;        // real seconds from request to answer
    float fillRate = 0.9f;          // share of requests that get an ad, 0 to 1
    bool failAll = false;           // every request ends in an error instead
    std::string noFillMessage = "No fill";
    std::string errorMessage = "Network error: the demo network is set to fail every request";
    float interstitialCountdownSec = 5;
    float videoCountdownSec = 15;
    double bannerPaidUsd = 0.0003; // what one impression earns
    double interstitialPaidUsd = 0.004;
    double videoPaidUsd = 0.012;

    // Empty when neither XDG_CONFIG_HOME nor HOME is set.
    static std::filesystem::path DefaultPath();
    static DemoAdSettings Load(const std::filesystem::path& path);
};
