/*
 * Opens a window, sets up the language, binders and both UI packages, and creates the one item
 * asked for. The item is sized or centred, then given its controller pages, texts and transition
 * before it joins the shared root. The frame loop then runs until Escape is pressed or the
 * requested screenshot has been taken. Failing to open the window or find the item returns 1,
 * while a bad page, text or transition name only logs a warning.
 */
#include "game/ui/gallery/UiGallery.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/resources/Resources.h"
#include "game/ui/framework/LobbyBinder.h"
#include "game/ui/framework/PreloadBinder.h"
#include "game/ui/localisation/LangueModel.h"
#include "uikit/Controller.h"
#include "uikit/GRoot.h"
#include "uikit/Transition.h"
#include "uikit/UIConfig.h"
#include "uikit/UIPackage.h"
#include "uikit/render/UiStage.h"

namespace {

// The language as the game sets it: fonts, direction and both translation files.
void SetLanguage(const std::string& code) {
    // The code is chosen before Init, so the model is set up with this language.
    LangueModel::inst().UseForThisRun(code);
    LangueModel::inst().Init();
}

} // namespace

int UiGallery::Run(const Options& o) {
    eng::WindowSettings settings;
    settings.title = "Korvel UI gallery: " + o.item;
    // With no size given, or one that ParseSize rejects, the default in settings stands.
    if (!o.window.empty())
        if (auto size = eng::WindowSettings::ParseSize(o.window, "--window")) settings.size = *size;
    auto platform = eng::SdlPlatform::Open(settings);
    if (!platform) return 1;
    eng::FrameLoop loop(std::move(platform));
    eng::RendererSettings look;
    // A sky-blue backdrop stands in for the race scene behind the screens.
    look.backdrop = glm::vec4(0.53f, 0.77f, 0.93f, 1.0f);
    eng::GlRenderer renderer(look);

    uikit::GRoot& root = uikit::GRoot::Inst();
    uikit::UiStage stage;
    SetLanguage(o.lang);
    LobbyBinder::BindAll();
    PreloadBinder::BindAll();
    uikit::UIPackage::AddPackage("UI/Preload");
    uikit::UIPackage::AddPackage("UI/Lobby");

    root.SetScreen(eng::Screen::Width(), eng::Screen::Height());
    std::unique_ptr<uikit::GComponent> item;
    // The search does not stop at the first hit: if both packages have an item of this name, the
    // Preload one replaces the Lobby one.
    for (const char* package : {"Lobby", "Preload"})
        if (uikit::UIPackage::GetByName(package) && uikit::UIPackage::GetByName(package)->GetItem(o.item))
            item = uikit::UIPackage::CreateObject(package, o.item);
    if (!item) {
        eng::Log::Error("@UiGallery no item \"" + o.item + "\" in UI/Lobby or UI/Preload");
        return 1;
    }
    // Screen-sized items fill the root; smaller ones sit in its middle.
    if (item->Width() >= uikit::GRoot::kDesignWidth && item->Height() >= uikit::GRoot::kDesignHeight) {
        // Both sides have to reach the design size to get here; an item that is wide enough but
        // too short is centred instead.
        item->SetSize(root.Width(), root.Height());
        item->AddRelation(uikit::RelationTarget::Root, uikit::RelationType::Width, root.Size());
        item->AddRelation(uikit::RelationTarget::Root, uikit::RelationType::Height, root.Size());
    } else {
        // Half the spare room goes on each side: a root 1000 wide and an item 400 wide give x =
        // 300.
        item->SetPosition((root.Width() - item->Width()) / 2, (root.Height() - item->Height()) / 2);
        item->AddRelation(uikit::RelationTarget::Root, uikit::RelationType::Center, root.Size());
        item->AddRelation(uikit::RelationTarget::Root, uikit::RelationType::Middle, root.Size());
    }
    for (const std::string& p : o.pages) {
        size_t eq = p.find('=');
        uikit::Controller* c = eq == std::string::npos ? nullptr : item->FindController(p.substr(0, eq));
        if (!c) {
            eng::Log::Warning("@UiGallery --page \"" + p + "\": no such controller (want NAME=INDEX)");
            continue;
        }
        // For "ctrlResult=1" eq is 10, so the number is read from position 11 and gives 1. Text
        // that doesn't start with a number gives 0.
        c->SetSelectedIndex(std::atoi(p.c_str() + eq + 1));
    }
    for (const std::string& t : o.texts) {
        size_t eq = t.find('=');
        uikit::GObject* child = eq == std::string::npos ? nullptr : item->FindChild(t.substr(0, eq));
        if (!child) {
            eng::Log::Warning("@UiGallery --text \"" + t + "\": no such child (want NAME=TEXT)");
            continue;
        }
        // Splits at the first equals sign only, so "lblTip=a=b" sets the text "a=b", and "lblTip="
        // sets an empty one.
        child->SetText(t.substr(eq + 1));
    }
    if (!o.play.empty()) {
        if (auto* t = item->FindTransition(o.play)) t->Play({}, -1);
        else eng::Log::Warning("@UiGallery --play \"" + o.play + "\": no such transition");
    }
    // Moves ownership to the root and leaves item null, so the steps that use item have to come
    // before this.
    root.AddChild(std::move(item));

    double shown = 0;
    root.BindKey(static_cast<int>(eng::KeyCode::Escape), [&loop] { loop.RequestQuit(); });
    stage.Install(loop);
    renderer.SetLayer2D(&stage);
    renderer.Install(loop);
    // Counts unscaled time, so a changed game speed doesn't shift the moment of the screenshot.
    // With at = 0.6 and frames of 0.25 s, shown goes 0.25, 0.5, 0.75 and the third frame takes it.
    // Without a screenshot path the hook only counts.
    loop.AddFrameHook([&](float, float unscaled) {
        shown += unscaled;
        if (o.screenshot.empty() || shown < o.at) return;
        // Taken at the end of this frame's drawing; the loop stops after it.
        renderer.RequestScreenshot(o.screenshot);
        loop.RequestQuit();
    });
    loop.Run();
    // The root is shared, so the item is taken out of it once the loop has ended.
    root.RemoveChildren();
    if (!o.screenshot.empty())
        eng::Log::Info(fmt::format("@UiGallery {} drawn in {} draw calls", o.screenshot,
                                   renderer.LastStats().layerDrawCalls));
    return 0;
}
