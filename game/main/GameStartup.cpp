#include "game/main/GameStartup.h"

#include <chrono>

#include "engine/EngineComponents.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "engine/core/Random.h"
#include "engine/core/TimeSource.h"
#include "engine/loop/FrameLoop.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/admediation/DemoAdNetwork.h"
#include "game/admediation/DemoAdSettings.h"
#include "game/admediation/GoogleAdUnit.h"
#include "game/app/Core.h"
#include "game/app/DailyDataModel.h"
#include "game/main/GameComponents.h"
#include "game/main/GameInit.h"
#include "game/race/GameControl.h"
#include "game/race/ReplayStore.h"
#include "game/services/AdAgent.h"
#include "game/services/MainThreadDispatcher.h"
#include "game/services/ServiceSettings.h"
#include "game/ui/framework/WinTool.h"
#include "game/ui/framework/WindowManager.h"
#include "game/ui/localisation/LangueModel.h"
#include "uikit/render/UiStage.h"

namespace {

// The store OpenStore opened ahead of Start, so Start does not open it twice.
std::optional<std::optional<std::filesystem::path>> gStoreOpenFor;

// The ad layer counts on the daily record; it runs its clock from the first frame, and the
// set-up frame deploys it later.
void HandDailyRecord() {
    AdAgent::inst().SetDailyRecord({[] { return DailyDataModel::inst().TotalLoginDay(); },
                                    [] { return DailyDataModel::inst().NativeInterstitialDailyCnt(); },
                                    [] { DailyDataModel::inst().OnNativeInterstitialDailyTrap(); }});
}

} // namespace

std::string GameStartup::OpenStore(const std::optional<std::filesystem::path>& dataDir) {
    if (dataDir) eng::PlayerPrefs::Open(*dataDir);
    else eng::PlayerPrefs::OpenInMemory();
    gStoreOpenFor = dataDir;
    return eng::PlayerPrefs::SaveProblem();
}

std::unique_ptr<eng::FrameLoop> GameStartup::Start(const Options& options, std::unique_ptr<eng::Platform> platform,
                                                   std::shared_ptr<eng::TimeSource> time) {
    eng::Resources::SetRoots(options.packageRoot, options.overlayRoot);
    if (gStoreOpenFor != options.dataDir) OpenStore(options.dataDir);
    eng::ProcessReset::All();
    GameControl::SetSeedOverride(options.seed);
    // The last race of every level beside the progress; none without a data directory.
    ReplayStore::SetDirectory(options.dataDir ? *options.dataDir / "replays" : std::filesystem::path());
    eng::Random::InitState(options.seed ? *options.seed : ClockSeed());
    if (!options.langue.empty()) LangueModel::inst().UseForThisRun(options.langue);
    RegisterGameComponents();
    auto loop = std::make_unique<eng::FrameLoop>(std::move(platform));
    eng::Clock::Main().SetSource(std::move(time));
    eng::InstallEngineSystems(*loop);
    if (options.services) {
        ServiceSettings::inst().Load(options.services->configDir, options.services->remoteConfigFile);
        // The demo ad network's settings sit with the others, in --config-dir when given.
        if (const auto& dir = ServiceSettings::inst().ConfigDir())
            GoogleAdUnit::UseNetwork(
                std::make_shared<DemoAdNetwork>(DemoAdSettings::Load(*dir / DemoAdSettings::FILE_NAME)));
    }
    if (options.firstScene) return loop;
    HandDailyRecord();
    if (options.services) {
        // The start-up component does the rest of the start-up (GameInit.h), the services
        // on the first frame; they answer through the dispatcher.
        eng::GameObject::Create("MainThreadDispatcher")->AddComponent<MainThreadDispatcher>();
        eng::GameObject::Create("GameInit")->AddComponent<GameInit>();
    }
    Core::inst();
    return loop;
}

std::unique_ptr<uikit::UiStage> GameStartup::StartUi(eng::FrameLoop& loop, bool firstScene) {
    auto ui = std::make_unique<uikit::UiStage>();
    ui->Install(loop);
    WinTool::RegisteWindows();
    // The first scene's preload starter reads them itself.
    if (!firstScene) LangueModel::inst().Init();
    return ui;
}

bool GameStartup::LoadFirstScene() {
    if (!eng::SceneManager::Main().LoadScene(FIRST_SCENE)) return false;
    if (!AdAgent::Find())
        eng::Log::Error(std::string("@GameStartup the first scene \"") + FIRST_SCENE +
                        "\" has no AdAgent; one is made so that the ads still run");
    HandDailyRecord();
    return true;
}

void GameStartup::OpenRaceScreen() { WindowManager::Open(WindowId::KORVEL); }

void GameStartup::Stop() {
    eng::ProcessReset::All();
    gStoreOpenFor.reset();
    // Closing folds the log back into the save, so no side files stay behind.
    eng::PlayerPrefs::Close();
}

uint32_t GameStartup::ClockSeed() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count() ^
                       std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<uint32_t>(ticks ^ (ticks >> 32));
}
