#pragma once
// What every korvel-sim command takes.
#include <cstdint>
#include <string>

struct SimOptions {
    std::string assets;   // overlay folder, empty for none
    uint32_t seed = 1;
    bool json = false;
};
