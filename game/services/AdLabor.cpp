#include "game/services/AdLabor.h"

#include "game/services/ADTrader.h"

// The ad layer replaces these bodies; until then nothing is available, so nothing shows.
void AdLabor::GameStartCheck(int) {}

void AdLabor::ShowInterAd(const std::string&, bool) {}

void AdLabor::ShowVideoAd(const std::string& sceneName, std::function<void(bool)> calleeVideoClose) {
    ADTrader::inst().Show(sceneName, std::move(calleeVideoClose));
}
