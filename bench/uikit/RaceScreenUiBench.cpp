// The race screen's UI laid out and turned into draw batches every frame, as the GL
// renderer does before its draw calls. Counters: elements on screen, batches (= draw
// calls), text layouts shaped during the frame.
#include <benchmark/benchmark.h>

#include <memory>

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
#include "uikit/DrawList.h"
#include "uikit/GImage.h"
#include "uikit/GList.h"
#include "uikit/GRoot.h"
#include "uikit/GTextField.h"
#include "uikit/ObjectFactory.h"
#include "uikit/ShapedTextMeasurer.h"
#include "uikit/Ticker.h"
#include "uikit/UIConfig.h"
#include "uikit/UIPackage.h"
#include "uikit/render/UiMeshBuilder.h"

namespace {

int CountShown(const uikit::GObject& o) {
    if (!o.Shown()) return 0;
    int n = 1;
    if (auto* c = dynamic_cast<const uikit::GComponent*>(&o))
        for (int i = 0; i < c->NumChildren(); ++i) n += CountShown(*c->GetChildAt(i));
    return n;
}

struct RaceScreen {
    std::shared_ptr<uikit::ShapedTextMeasurer> text = std::make_shared<uikit::ShapedTextMeasurer>();
    uikit::UiMeshBuilder builder{text, [](uint32_t) { return uikit::Vec2{1024, 1024}; }};
    uikit::DrawList list;
    UIGameMain* main = nullptr;

    RaceScreen() {
        eng::Resources::SetRoots(KORVEL_ASSETS_DIR);
        uikit::UIConfig::SetTextMeasurer(text);
        uikit::ObjectFactory::ClearExtensions();
        LobbyBinder::BindAll();
        PreloadBinder::BindAll();
        uikit::UIPackage::AddPackage("UI/Lobby");
        uikit::GRoot::ResetInstance();
        uikit::GRoot& root = uikit::GRoot::Inst();
        root.SetScreen(1080, 2340);
        auto ui = UIGameMain::CreateInstance();
        main = ui.get();
        root.AddChild(std::move(ui));
        // Racing: five shape buttons, the progress markers, the coin counter.
        main->ctrlState->SetSelectedIndex(1);
        main->lstChangeBtn->SetVisible(true);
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
        for (auto* m : {p->imgSelf, p->imgOther1, p->imgOther2, p->imgOther3})
            m->SetPosition(10 + static_cast<float>(frame % 400), m->Y());
        if (changeLabels) {
            main->showCoinCom->lblCoin->SetText(std::to_string(1000 + frame));
            main->lblLevel->SetText("Level " + std::to_string(frame % 100));
        }
        uikit::Ticker::Advance(1.0f / 45);
        uikit::GRoot::Inst().Update();
        list.Clear();
        uikit::GRoot::Inst().Draw(list);
        builder.Build(list);
    }
};

void RaceScreenFrame(benchmark::State& state, bool changeLabels) {
    RaceScreen screen;
    for (int i = 0; i < 30; ++i) screen.Frame(i, changeLabels); // glyphs rasterised, layouts cached
    auto& cache = screen.text->Cache();
    size_t misses = cache.Misses();
    int frame = 100;
    for (auto _ : state) {
        screen.Frame(frame++, changeLabels);
        benchmark::DoNotOptimize(screen.builder.Vertices().data());
    }
    state.counters["elements"] = CountShown(*screen.main);
    state.counters["drawCalls"] = static_cast<double>(screen.builder.Commands().size());
    state.counters["drawItems"] = static_cast<double>(screen.list.Items().size());
    state.counters["shapedPerFrame"] =
        static_cast<double>(cache.Misses() - misses) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

void BM_RaceScreenUi_Unchanged(benchmark::State& state) { RaceScreenFrame(state, false); }
void BM_RaceScreenUi_LabelsChangeEveryFrame(benchmark::State& state) { RaceScreenFrame(state, true); }

} // namespace

BENCHMARK(BM_RaceScreenUi_Unchanged)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_RaceScreenUi_LabelsChangeEveryFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
