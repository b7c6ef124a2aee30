#pragma once
// The interface restart after a language change: every window closes, the packages that
// are not kept go, the waiting pane covers the screen, and the first scene is loaded again
// (read on a later frame, let in once it is read): its start-up components are duplicates
// that give way to the first ones, while its preload starter reads the texts of the new
// language and opens the preload window, which loads the race scene and a new race screen.
// So every component is built with the new strings and every code text is looked up anew.
// Progress is stored as it changes and stays as it is.
#include <memory>

namespace eng {
class SceneLoadOperation;
}

class LobbyUtils {
public:
    static constexpr const char* FIRST_SCENE = "Preload";

    static void RestartGame();
    // The first scene's load in progress, while the restart waits for it.
    static std::shared_ptr<eng::SceneLoadOperation> PendingLoad() { return _load; }
    static void ResetInstance();

private:
    static void LoadFirstScene();
    static void OnLoadChecked();
    // Without the first scene the interface still comes back: the texts and the preload window.
    static void StartInterface();

    static std::shared_ptr<eng::SceneLoadOperation> _load;
    static int _checkTick;
};
