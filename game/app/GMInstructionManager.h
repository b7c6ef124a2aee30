#pragma once
// The game's console commands: there are none, so every text is refused.
#include <memory>
#include <string>

#include "game/app/GMInstructionManagerBase.h"

class GMInstructionManager : public GMInstructionManagerBase {
public:
    static GMInstructionManager& inst();
    static void ResetInstance();

    bool GMInstructionHandle(const std::string& gmInstruction) override;

private:
    GMInstructionManager() = default;
    static std::unique_ptr<GMInstructionManager> _inst;
};
