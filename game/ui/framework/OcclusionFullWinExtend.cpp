/*
 * Closes a full-screen window in an order that lets the window below it take over as the top one.
 */
#include "game/ui/framework/OcclusionFullWinExtend.h"

#include "game/ui/framework/UIStacker.h"

OcclusionFullWinExtend::OcclusionFullWinExtend(const std::type_info& windowClass) : WindowExtend(windowClass) {
    modalAlpha = 0;
}

void OcclusionFullWinExtend::Close() {
    // Set before the update, because UIStacker skips windows that are closing and so picks the
    // next one down.
    _isClosing = true;
    UIStacker::OcclusionFullWinUpdate(false);
    WindowExtend::Close();
}
