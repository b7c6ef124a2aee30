#pragma once
// The shared framework's lobby (window LOBBY). This game has no lobby: the class is here for
// the framework, and the id is not registered, so opening it only logs the manager's warning.
#include <any>
#include <vector>

#include "game/ui/framework/WindowExtend.h"

class LobbyWindow : public WindowExtend {
public:
    explicit LobbyWindow(const std::vector<std::any>& values);
};
