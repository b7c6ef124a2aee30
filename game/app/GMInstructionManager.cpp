/*
 * Creates the command handler on first use, hands its reset to ProcessReset, and passes each text
 * to the base handler, which answers false whatever the text is.
 */
#include "game/app/GMInstructionManager.h"

#include "engine/core/ProcessReset.h"

std::unique_ptr<GMInstructionManager> GMInstructionManager::_inst;

GMInstructionManager& GMInstructionManager::inst() {
    if (!_inst) {
        eng::ProcessReset::Register(&GMInstructionManager::ResetInstance);
        _inst.reset(new GMInstructionManager());
    }
    return *_inst;
}

void GMInstructionManager::ResetInstance() { _inst.reset(); }

bool GMInstructionManager::GMInstructionHandle(const std::string& gmInstruction) {
    return GMInstructionManagerBase::GMInstructionHandle(gmInstruction);
}
