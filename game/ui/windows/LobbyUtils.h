#pragma once
// The interface restart after a language change: every window closes, the packages that
// are not kept go, the waiting pane covers the screen, and the start-up's interface part
// runs again (the texts of the new language, the preload window, a new race screen), so
// every component is built with the new strings and every code text is looked up anew.
// Progress is stored as it changes; the race scene is loaded afresh by the preload window.
#include <functional>

class LobbyUtils {
public:
    // The start-up's interface part; StartInterface unless the start-up sets its own.
    static std::function<void()> startInterface;

    // The language's texts read again, then the preload window.
    static void StartInterface();
    static void RestartGame();
    static void ResetInstance();
};
