// The race screen's UI laid out and turned into the 2D layer every frame, as a windowed
// frame does before the GL calls (the null 2D pass stands in for them). Counters: elements
// on screen, batches (= draw calls), vertices, text layouts shaped during the frame. An
// empty root shows what the UI costs a frame that has nothing to show.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/platform/Input.h"
#include "engine/render/NullPass2D.h"
#include "engine/resources/Resources.h"
#include "engine/text/TextLayoutCache.h"
#include "game/ui/framework/LobbyBinder.h"
#include "game/ui/framework/PreloadBinder.h"
#include "game/ui/framework/lobby/UIGameMain.h"
#include "game/ui/framework/lobby/UIGameProcessFrame.h"
#include "game/ui/framework/lobby/UILevelEditCom.h"
#include "game/ui/framework/lobby/UIShowCoinCom.h"
#include "game/ui/framework/lobby/UIUpgradeSpeedFrame.h"
#include "uikit/Controller.h"
#include "uikit/GImage.h"
#include "uikit/GList.h"
#include "uikit/GRoot.h"
#include "uikit/GTextField.h"
#include "uikit/ObjectFactory.h"
#include "uikit/ShapedTextMeasurer.h"
#include "uikit/UIPackage.h"
#include "uikit/render/UiStage.h"

namespace {

// A hidden object ends the walk, so nothing below it counts even if it is marked shown itself. The
// object passed in counts too: a shown component with two shown images and one hidden gives 3.
int CountShown(const uikit::GObject& o) {
    if (!o.Shown()) return 0;
    int n = 1;
    if (auto* c = dynamic_cast<const uikit::GComponent*>(&o))
        for (int i = 0; i < c->NumChildren(); ++i) n += CountShown(*c->GetChildAt(i));
    return n;
}

constexpr glm::ivec2 kScreen{1080, 2340};

struct Stage {
    uikit::UiStage stage;
    eng::NullPass2D pass;
    eng::Input input;
    // Null until the first Frame(), which points it at the canvas Build2D returns, so read it only
    // after a frame has run.
    eng::Canvas2D* canvas = nullptr;

    // As the base of RaceScreen this runs first: the root is replaced and sized before the screen
    // is added to it. The benchmark library may call a benchmark function several times, and the
    // reset keeps one run's children out of the next.
    Stage() {
        uikit::GRoot::ResetInstance();
        uikit::GRoot::Inst().SetScreen(kScreen.x, kScreen.y);
    }
    void Frame() {
        // The step is fixed at a 45th of a second, so the UI advances equally per frame however
        // fast the benchmark runs.
        stage.Update(1.0f / 45, input, kScreen.x, kScreen.y);
        canvas = &stage.Build2D(pass, kScreen);
        pass.Draw(*canvas, kScreen);
    }
};

struct RaceScreen : Stage {
    UIGameMain* main = nullptr;

    // The extensions are cleared and bound again before the package is added and the screen
    // created, so each run starts from the same bindings.
    RaceScreen() {
        eng::Resources::SetRoots(KORVEL_ASSETS_DIR);
        uikit::ObjectFactory::ClearExtensions();
        LobbyBinder::BindAll();
        PreloadBinder::BindAll();
        uikit::UIPackage::AddPackage("UI/Lobby");
        uikit::GRoot& root = uikit::GRoot::Inst();
        auto ui = UIGameMain::CreateInstance();
        // The raw pointer is taken before the move below hands ownership to the root. It is good
        // only while the root keeps the screen.
        main = ui.get();
        root.AddChild(std::move(ui));
        // Racing: five shape buttons, the progress markers, the coin counter.
        main->ctrlState->SetSelectedIndex(1);
        main->lstChangeBtn->SetVisible(true);
        // Set before SetNumItems so that it is in place when the list is filled. Items 0 to 4
        // select pages 1 to 5, leaving page 0 unused; an item that is not a component is passed
        // over.
        main->lstChangeBtn->itemRenderer = [](int i, uikit::GObject* item) {
            if (auto* c = dynamic_cast<uikit::GComponent*>(item)) c->GetController("ctrlShape")->SetSelectedIndex(i + 1);
        };
        main->lstChangeBtn->SetNumItems(5);
        main->upgradeSpeedFrm->lstPlayerUpgrade->SetNumItems(3);
        main->leveEditCom->SetVisible(true);
    }

    void Frame(int frame, bool changeLabels) {
        // The markers move every frame; the labels change only when asked to.
        auto* p = main->processFrame;
        // All four markers share one x, which runs from 10 to 409 and then jumps back: frame 399
        // gives 409, frame 400 gives 10.
        for (auto* m : {p->imgSelf, p->imgOther1, p->imgOther2, p->imgOther3})
            m->SetPosition(10 + static_cast<float>(frame % 400), m->Y());
        if (changeLabels) {
            // The coin text differs in every frame, while the level text comes round again after
            // 100 frames and may still be cached.
            main->showCoinCom->lblCoin->SetText(std::to_string(1000 + frame));
            main->lblLevel->SetText("Level " + std::to_string(frame % 100));
        }
        Stage::Frame();
    }
};

void RaceScreenFrame(benchmark::State& state, bool changeLabels) {
    RaceScreen screen;
    for (int i = 0; i < 30; ++i) screen.Frame(i, changeLabels); // glyphs rasterised, layouts cached
    auto& cache = screen.stage.Text().Cache();
    // Read after the warm-up, so that only layouts shaped in the measured frames are counted.
    size_t misses = cache.Misses();
    // Warm-up used frames 0 to 29, so starting at 100 gives coin texts from "1100" on that have
    // not been shaped yet.
    int frame = 100;
    for (auto _ : state) {
        screen.Frame(frame++, changeLabels);
        benchmark::DoNotOptimize(screen.canvas->vertices.data());
    }
    state.counters["elements"] = CountShown(*screen.main);
    state.counters["drawCalls"] = screen.pass.DrawCalls();
    state.counters["vertices"] = static_cast<double>(screen.canvas->vertices.size());
    // The floor of 1 keeps the division defined when no iteration ran.
    state.counters["shapedPerFrame"] =
        static_cast<double>(cache.Misses() - misses) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

// A bare Stage has a freshly reset root without children but takes the same update, build and draw
// path, which makes it the baseline for the race screen.
void BM_EmptyUi(benchmark::State& state) {
    Stage empty;
    for (auto _ : state) {
        empty.Frame();
        benchmark::DoNotOptimize(empty.canvas->vertices.data());
    }
    state.counters["drawCalls"] = empty.pass.DrawCalls();
}

void BM_RaceScreenUi_Unchanged(benchmark::State& state) { RaceScreenFrame(state, false); }
void BM_RaceScreenUi_LabelsChangeEveryFrame(benchmark::State& state) { RaceScreenFrame(state, true); }

} // namespace

// Process CPU time takes in the work of all the process's threads, not just the one running the
// loop.
BENCHMARK(BM_EmptyUi)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_RaceScreenUi_Unchanged)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_RaceScreenUi_LabelsChangeEveryFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
