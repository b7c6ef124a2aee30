#pragma once
// The game's two UI packages, loaded from "UI/" + name.
struct UIPackageName {
    static constexpr const char* PRELOAD = "Preload";
    static constexpr const char* LOBBY = "Lobby";
};
