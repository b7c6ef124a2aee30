#include "game/main/GameStartup.h"

#include <chrono>

#include "engine/EngineComponents.h"
#include "engine/core/Clock.h"
#include "engine/core/ProcessReset.h"
#include "engine/core/Random.h"
#include "engine/core/TimeSource.h"
#include "engine/loop/FrameLoop.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/app/Core.h"
#include "game/main/GameComponents.h"
#include "game/race/GameControl.h"
#include "game/services/AdAgent.h"
#include "game/services/DiffConfig.h"
#include "game/services/ServiceSettings.h"
#include "game/services/ThirdInit.h"
#include "game/ui/framework/WinTool.h"
#include "game/ui/framework/WindowManager.h"
#include "uikit/render/UiStage.h"

std::unique_ptr<eng::FrameLoop> GameStartup::Start(const Options& options, std::unique_ptr<eng::Platform> platform,
                                                   std::shared_ptr<eng::TimeSource> time) {
    eng::Resources::SetRoots(options.packageRoot, options.overlayRoot);
    if (options.dataDir) eng::PlayerPrefs::Open(*options.dataDir);
    else eng::PlayerPrefs::OpenInMemory();
    eng::ProcessReset::All();
    GameControl::SetSeedOverride(options.seed);
    eng::Random::InitState(options.seed ? *options.seed : ClockSeed());
    RegisterGameComponents();
    auto loop = std::make_unique<eng::FrameLoop>(std::move(platform));
    eng::Clock::Main().SetSource(std::move(time));
    eng::InstallEngineSystems(*loop);
    auto& core = Core::inst();
    // Runs the ad layer's clock from the first frame; the set-up frame deploys it later.
    AdAgent::inst();
    if (options.services) {
        ServiceSettings::inst().Load(options.services->configDir, options.services->remoteConfigFile);
        DiffConfig::Init();
        ThirdInit::inst().Init(core.GetGameObject());
    }
    return loop;
}

std::unique_ptr<uikit::UiStage> GameStartup::StartUi(eng::FrameLoop& loop) {
    auto ui = std::make_unique<uikit::UiStage>();
    ui->Install(loop);
    WinTool::RegisteWindows();
    return ui;
}

void GameStartup::OpenRaceScreen() { WindowManager::Open(WindowId::KORVEL); }

void GameStartup::Stop() {
    eng::ProcessReset::All();
    // Closing folds the log back into the save, so no side files stay behind.
    eng::PlayerPrefs::Close();
}

uint32_t GameStartup::ClockSeed() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count() ^
                       std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<uint32_t>(ticks ^ (ticks >> 32));
}
