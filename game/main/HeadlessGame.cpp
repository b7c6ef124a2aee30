#include "game/main/HeadlessGame.h"

#include "engine/EngineComponents.h"
#include "engine/core/Clock.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/app/Core.h"
#include "game/main/GameComponents.h"
#include "game/app/Message.h"
#include "game/app/SettingModel.h"
#include "game/app/SoundTool.h"
#include "game/app/TimeManager.h"
#include "game/progress/KorvelModel.h"
#include "game/race/GameControl.h"

HeadlessGame::HeadlessGame(const Options& options) {
    eng::Resources::SetRoots(options.packageRoot, options.overlayRoot);
    if (options.dataDir) eng::PlayerPrefs::Open(*options.dataDir);
    else eng::PlayerPrefs::OpenInMemory();
    ResetProcessState();
    GameControl::SetSeedOverride(options.seed);
    if (options.seed) eng::Random::InitState(*options.seed);

    RegisterGameComponents();
    _loop = std::make_unique<eng::FrameLoop>();
    _runner = std::make_unique<eng::HeadlessRunner>(*_loop); // puts the clock on virtual time
    eng::Clock::Main().SetSource(std::make_shared<eng::VirtualTimeSource>(
        options.seed ? int64_t{1'700'000'000} * 1'000'000 : -1)); // a seeded run has a fixed wall clock too
    eng::InstallEngineSystems(*_loop);
    Core::inst();
}

HeadlessGame::~HeadlessGame() {
    eng::SceneManager::Main().UnloadAll();
    ResetProcessState();
    _runner.reset();
    _loop.reset();
}

void HeadlessGame::ResetProcessState() {
    eng::SceneManager::Main().UnloadAll();
    eng::PhysicsWorld::Main().Reset();
    TimeManager::ResetForTests();
    Message::ResetForTests();
    eng::Dispatcher::Main().Clear();
    KorvelModel::ResetInstance();
    SoundTool::ResetInstance();
    SettingModel::ResetInstance();
    GameControl::SetRaceOverride(std::nullopt);
    GameControl::SetSeedOverride(std::nullopt);
}

bool HeadlessGame::LoadScene(const std::string& name) {
    if (!eng::SceneManager::Main().LoadScene(name)) return false;
    _runner->Step();
    return true;
}

double HeadlessGame::Time() const { return eng::Clock::Main().Time(); }
