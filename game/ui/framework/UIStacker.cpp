/*
 * Walks the root's windows from last to first and tells the first full-screen one that is not
 * closing that it shows, and the others that they are covered.
 */
#include "game/ui/framework/UIStacker.h"

#include "game/ui/framework/IOcclusionFullWin.h"
#include "uikit/GRoot.h"
#include "uikit/GWindow.h"

void UIStacker::OcclusionFullWinUpdate(bool hiddenAll) {
    auto windows = uikit::GRoot::Inst().Windows();
    bool topFound = false;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        auto* occlusion = dynamic_cast<IOcclusionFullWin*>(*it);
        if (!occlusion) continue;
        // In this mode closing windows are told as well.
        if (hiddenAll) {
            occlusion->OnOcclusUpdate(false);
            continue;
        }
        if (occlusion->IsOnClosing()) continue;
        occlusion->OnOcclusUpdate(!topFound);
        topFound = true;
    }
}
