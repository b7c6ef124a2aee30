#pragma once
// One filled ad as a network hands it over for showing: what it shows, how long the
// viewer must watch, and what the network pays for one impression of it.
#include <string>

struct AdCreative {
    std::string title;
    std::string text;
    unsigned colour = 0xFFFFFFFFu; // RGBA of the ad's backdrop
    float countdownSec = 0;        // the close button appears, and a video rewards, after this
    int paidType = 0;              // precision of paidValue: 0 unknown (not reported), 1 estimated, 3 precise
    double paidValue = 0;          // US dollars per impression
};
