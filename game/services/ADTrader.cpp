#include "game/services/ADTrader.h"

#include "engine/core/ProcessReset.h"

std::unique_ptr<ADTrader> ADTrader::_inst;

ADTrader& ADTrader::inst() {
    if (!_inst) {
        eng::ProcessReset::Register(&ADTrader::ResetInstance);
        _inst.reset(new ADTrader());
    }
    return *_inst;
}

void ADTrader::ResetInstance() {
    _inst.reset();
}

// Nothing is ever available until the ad layer replaces these bodies.
void ADTrader::Load(const std::string&) {}

bool ADTrader::IsAvaiable(const std::string&) const {
    return false;
}

void ADTrader::Show(const std::string&, std::function<void()>) {}

void ADTrader::Show(const std::string&, std::function<void(bool)> calleeVideoClose) {
    if (calleeVideoClose) calleeVideoClose(false);
}
