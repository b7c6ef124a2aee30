#include "game/main/HeadlessGame.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/TimeSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "game/app/Message.h"
#include "game/progress/KorvelModel.h"
#include "game/race/GameControl.h"
#include "game/race/GamePlayMonitor.h"
#include "game/race/RaceEvents.h"
#include "game/ui/framework/WindowManager.h"
#include "uikit/render/UiStage.h"

HeadlessGame::HeadlessGame(const Options& options) {
    // A seeded run has a fixed wall clock too, but not over a player's save: the first-launch
    // time and the daily record would take that date for good.
    const bool fixedWall = options.seed && !options.dataDir;
    auto time = std::make_shared<eng::VirtualTimeSource>(fixedWall ? int64_t{1'700'000'000} * 1'000'000 : -1);
    _loop = GameStartup::Start(options, nullptr, std::move(time));
    _ui = GameStartup::StartUi(*_loop, options.firstScene);
    _runner = std::make_unique<eng::HeadlessRunner>(*_loop);
    _firstScene = options.firstScene && GameStartup::LoadFirstScene();
}

HeadlessGame::~HeadlessGame() {
    GameStartup::Stop();
    _ui.reset();
    _runner.reset();
    _loop.reset();
}

bool HeadlessGame::LoadScene(const std::string& name) {
    if (!eng::SceneManager::Main().LoadScene(name)) return false;
    _runner->Step();
    return true;
}

bool HeadlessGame::OpenRaceScreen() {
    if (_firstScene) {
        // The preload window opens on the first frame and hands over to the race screen a
        // second after its package and the race scene are there.
        const int frames = static_cast<int>(PRELOAD_LIMIT_SECONDS * eng::FrameLoop::kDefaultFrameRate);
        return _runner->RunUntil(
            [] {
                return WindowManager::IsOpened(WindowId::KORVEL) &&
                       !WindowManager::GetWindow(WindowId::PRELOAD);
            },
            frames);
    }
    if (!GameControl::inst() && !LoadScene("Demo")) return false;
    GameStartup::OpenRaceScreen();
    // The package arrives on a UI tick; the race scene's ad set-up panel takes it up on the
    // next frame, as it does when the preload window loads the package first.
    if (!_runner->RunUntil([] { return WindowManager::IsOpened(WindowId::KORVEL); }, 5)) return false;
    _runner->Step();
    return true;
}

GameControl* HeadlessGame::SetUpRace(Setup setup) {
    if (GameControl* control = GameControl::inst(); control && setup == Setup::ResetInScene) {
        control->ResetGame();
        // The new racers start on the next frame, as they do before a player's first tap.
        _runner->Step();
        return control;
    }
    return LoadScene("Demo") ? GameControl::inst() : nullptr;
}

HeadlessGame::RaceResult HeadlessGame::PlayRace(int level, const std::optional<Bot>& bot,
                                                const RaceLimits& limits, Setup setup) {
    RaceResult result;
    if (level > 0) KorvelModel::inst().SetLevel(level);
    GameControl* control = SetUpRace(setup);
    if (!control) return result;
    if (limits.beforeStart ? !limits.beforeStart(*control) : control->RoadItems().empty()) return result;

    std::optional<bool> shown;
    const Listener onFinish([&](const std::any& won) {
        const bool* value = std::any_cast<bool>(&won);
        shown = value && *value;
    });
    Message::AddListener(RaceEvent::SHOW_FINISH, onFinish);
    std::unique_ptr<PlayerBot> player;
    if (bot) {
        player = std::make_unique<PlayerBot>(control, bot->reaction, bot->mistakes, bot->seed);
        player->Attach(*_loop);
    }
    if (limits.afterStep)
        _loop->SetPhysicsStep([&](float step) {
            eng::PhysicsWorld::Main().Step(step);
            if (player) player->Step(step);
            limits.afterStep();
        });

    control->StartGame();
    GamePlayMonitor::GameStart(KorvelModel::inst().GetLevel());
    result.setUp = true;
    const double begin = Time();
    auto over = [&] {
        if (limits.untilResult ? shown.has_value() : control->GameState() == GameProcessState::End) return true;
        return Time() - begin > limits.gameSeconds || (limits.callOff && limits.callOff());
    };
    // Frozen frames (the wing tutorial) advance no game time; the frame cap keeps them from hanging.
    const int maxFrames = static_cast<int>(limits.gameSeconds * eng::FrameLoop::kDefaultFrameRate) * 4;
    _runner->RunUntil(over, maxFrames);

    result.seconds = Time() - begin;
    result.ended = control->GameState() == GameProcessState::End;
    if (result.ended) {
        result.rank = std::clamp(control->GetOtherPlayerEndCnt() + 1, 1, 5);
        result.won = shown ? *shown : result.rank == 1;
    }
    if (player) {
        result.botChanges = player->Changes();
        player->Detach();
    }
    eng::PhysicsWorld::Install(*_loop);
    Message::RemoveListener(RaceEvent::SHOW_FINISH, onFinish);
    return result;
}

double HeadlessGame::Time() const { return eng::Clock::Main().Time(); }
