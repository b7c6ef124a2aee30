/*
 * Awake loads the translations behind a flag that keeps a repeated call harmless; Start then only
 * logs and opens the preload window.
 */
#include "game/main/InitPreload.h"

#include "engine/core/Log.h"
#include "game/ui/framework/WindowManager.h"
#include "game/ui/localisation/LangueModel.h"

void InitPreload::Awake() {
    if (initlized) return;
    LangueModel::inst().Init();
    initlized = true;
}

void InitPreload::Start() {
    eng::Log::Info("@InitPreload->Start the preload window opens");
    WindowManager::Open(WindowId::PRELOAD);
}
