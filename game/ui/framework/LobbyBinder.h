#pragma once
// Binds every component class of the Lobby package to its item URL.
class LobbyBinder {
public:
    static void BindAll();
};
