#pragma once
// The command handler behind the debug console's command field: true when it took the text.
#include <string>

class GMInstructionManagerBase {
public:
    virtual ~GMInstructionManagerBase() = default;
    virtual bool GMInstructionHandle(const std::string& gmInstruction) {
        (void)gmInstruction;
        return false;
    }
};
