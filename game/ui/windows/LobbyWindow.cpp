/*
 * Builds a window fitted to the full screen; its arguments go unused.
 */
#include "game/ui/windows/LobbyWindow.h"

LobbyWindow::LobbyWindow(const std::vector<std::any>&) : WindowExtend(typeid(LobbyWindow)) {
    fitType = FitScreen::FullScreen;
}
