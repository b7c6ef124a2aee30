/*
 * Carries a game window from construction to disposal. The constructor finds the registry entry
 * and adds its package as a UI source; OnInit then builds content, layout, modal layer and frame,
 * in that order. DoShowAnimation reports the opening before a fade starts, and a timer, not the
 * tweens, ends each fade. Close requests go to WindowManager; OnHide then removes the modal layer,
 * stops the fades, reports the closing and disposes the window unless it is only being hidden.
 */
#include "game/ui/framework/WindowExtend.h"

#include <random>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "game/app/SoundTool.h"
#include "game/ui/framework/WindowManager.h"
#include "game/ui/framework/WindowResource.h"
#include "uikit/GGraph.h"
#include "uikit/GRoot.h"
#include "uikit/GTween.h"

float WindowExtend::fadeInDuration = 0.5f;
float WindowExtend::fadeOutDuration = 0.3f;
std::string WindowExtend::openAudio;
std::string WindowExtend::closeAudio;
std::function<void(WindowExtend&)> WindowExtend::calleeWindowOpen;
std::function<void(WindowExtend&)> WindowExtend::calleeWindowClose;

namespace {
// Two 64-bit numbers, each zero-padded to 16 hex digits, form a 32-character key. The generator is
// static, so it is seeded once, on first use.
std::string NewUuid() {
    static std::mt19937_64 random{std::random_device{}()};
    return fmt::format("{:016x}{:016x}", random(), random());
}
} // namespace

// The derived class passes its type in, because typeid(*this) in a base constructor still names
// the base. An unregistered class leaves windowInfo null: no package is added and windowId() gives
// PRELOAD.
WindowExtend::WindowExtend(const std::type_info& windowClass) : uuid(NewUuid()) {
    windowInfo = WindowManager::GetWindowInfo(std::type_index(windowClass));
    SetBringToFrontOnClick(false);
    if (windowInfo) AddUISource(std::make_shared<WindowResource>(windowInfo->packageName, windowInfo->binderType));
}

// The fade callbacks capture this, so they have to be killed before the object goes.
WindowExtend::~WindowExtend() { ReleaseFade(); }

void WindowExtend::OnInit() {
    GWindow::OnInit();
    std::unique_ptr<uikit::GComponent> content;
    if (windowInfo && windowInfo->skinType.createInstance) content = windowInfo->skinType.createInstance();
    // The error is only logged; the steps below go on with a null content pane.
    if (!content)
        eng::Log::Error(fmt::format("@WindowExtend->OnInit no content \"{}\" for window {}",
                                    windowInfo ? windowInfo->skinType.name : "", static_cast<int>(windowId())));
    SetContentPane(std::move(content));
    InitLayout();
    InitModalLayer();
    InitWindowBaseFrame();
}

// The relations tie the window to later root resizes. Centred, a 600-wide window in a 1000-wide
// root starts at x = (1000 - 600) / 2 = 200.
void WindowExtend::InitLayout() {
    uikit::GRoot& root = uikit::GRoot::Inst();
    switch (fitType) {
    case FitScreen::FullScreen:
        SetSize(root.Width(), root.Height());
        AddRelation(uikit::RelationTarget::Root, uikit::RelationType::Width, root.Size());
        AddRelation(uikit::RelationTarget::Root, uikit::RelationType::Height, root.Size());
        break;
    case FitScreen::Center:
        SetPosition((root.Width() - Width()) / 2, (root.Height() - Height()) / 2);
        AddRelation(uikit::RelationTarget::Root, uikit::RelationType::Center, root.Size());
        AddRelation(uikit::RelationTarget::Root, uikit::RelationType::Middle, root.Size());
        break;
    default: eng::Log::Warning(fmt::format("@WindowExtend unhandle fitType {}", static_cast<int>(fitType))); break;
    }
}

// Runs from OnInit and again from ReShow, since OnHide removes the layer; the guard prevents a
// second one.
void WindowExtend::InitModalLayer() {
    if (!useModal || modalLayer) return;
    uikit::GRoot& root = uikit::GRoot::Inst();
    auto layer = std::make_unique<uikit::GGraph>();
    layer->SetName("ModalLayer");
    layer->DrawRect(root.Width(), root.Height(), 0, uikit::Color::Black(), uikit::Color{0, 0, 0, modalAlpha});
    layer->AddRelation(uikit::RelationTarget::Root, uikit::RelationType::Width, root.Size());
    layer->AddRelation(uikit::RelationTarget::Root, uikit::RelationType::Height, root.Size());
    modalLayer = static_cast<uikit::GGraph*>(AddChildAt(std::move(layer), 0));
    PlaceModalLayer();
    modalLayer->onSizeChanged.Add([this](uikit::EventContext&) { PlaceModalLayer(); });
}

// The layer is a child, so its position counts from the window: with a root 1000 wide and a window
// 400 wide, x = (400 - 1000) / 2 = -300, the root's left edge for a window at 300.
void WindowExtend::PlaceModalLayer() {
    if (!modalLayer) return;
    // Covers the root around a centred window.
    modalLayer->SetPosition((Width() - modalLayer->Width()) / 2, (Height() - modalLayer->Height()) / 2);
}

void WindowExtend::InitWindowBaseFrame() {
    uikit::GComponent* frame = Frame();
    if (!frame) return;
    if (uikit::GObject* close = frame->GetChild("btnClose"))
        close->onClick.Add([this](uikit::EventContext& c) { OnCloseBtnClick(c); });
    if (fitType == FitScreen::FullScreen)
        if (uikit::GObject* bangs = frame->GetChild("imgBangs")) {
            const bool notch = eng::Screen::Insets().top > 0;
            bangs->SetSize(bangs->Width(), notch ? BANGS_HEIGHT : 0);
        }
}

// After a fade-in this is reached through FadeInComplete. The kept id stops a repeated call from
// adding a second click handler.
void WindowExtend::OnShown() {
    GWindow::OnShown();
    if (modalLayer && !_modalClickId)
        _modalClickId = modalLayer->onClick.Add([this](uikit::EventContext& c) { OnModalLayerClick(c); });
}

// The order matters: the multi-open correction precedes onClosed, whose handler in WindowManager
// reads the flag, and Dispose comes last because it clears onClosed. That handler only moves the
// window to a list freed later, so the lines after it can still use the object.
void WindowExtend::OnHide() {
    GWindow::OnHide();
    if (!closeAudio.empty() && playAudio) SoundTool::inst().PlaySoundEffect(closeAudio);
    // Open makes a new object for a multi-open window each time, so it would not show a hidden one
    // again.
    if (onlyHideWhenClose && windowInfo && windowInfo->multiOpen) {
        eng::Log::Error("@WindowExtend multi open window must be dispose when close!");
        onlyHideWhenClose = false;
    }
    ReleaseModalLayer();
    ReleaseFade();
    onClosed.Call(this);
    if (calleeWindowClose) calleeWindowClose(*this);
    if (!onlyHideWhenClose) Dispose();
}

void WindowExtend::ReleaseModalLayer() {
    if (!modalLayer) return;
    modalLayer->onSizeChanged.Clear();
    modalLayer->onClick.Clear();
    // Kept rather than freed, because the click that closes the window can be the layer's own and
    // still be running.
    _released.push_back(RemoveChild(modalLayer));
    modalLayer = nullptr;
    _modalClickId = 0;
}

// An id of 0 means nothing to kill, so repeated calls do no work.
void WindowExtend::ReleaseFade() {
    for (uint32_t* id : {&_fadeTimer, &_fadeInTweener, &_fadeOutTweener, &_fadeAlphaTweener}) {
        if (*id) uikit::GTween::Kill(*id);
        *id = 0;
    }
}

// onOpened comes first, so the manager counts the window as open from the start of the fade.
// FadeInType::None leaves the rest to the base class; other types start the alpha tween and the
// timer here.
void WindowExtend::DoShowAnimation() {
    onOpened.Call(this);
    if (calleeWindowOpen) calleeWindowOpen(*this);
    if (!openAudio.empty() && playAudio) SoundTool::inst().PlaySoundEffect(openAudio);
    if (fadeInType == FadeInType::None) return GWindow::DoShowAnimation();
    uikit::GComponent* content = ContentPane();
    uikit::GRoot& root = uikit::GRoot::Inst();
    SetAlpha(0);
    _fadeAlphaTweener = uikit::GTween::To(0, 1, fadeOutDuration)
                            .SetEase(uikit::EaseType::QuartOut)
                            .SetTarget(this)
                            .OnUpdate([this](uikit::GTweener& t) { SetAlpha(t.Value()); })
                            .Id();
    if (content) content->SetTouchable(false);
    _fadeTimer = uikit::GTween::DelayedCall(fadeOutDuration).SetTarget(this).OnComplete([this](uikit::GTweener&) {
        // Zeroed first, or FadeInComplete would kill the timer whose callback is running.
        _fadeTimer = 0;
        FadeInComplete();
    }).Id();
    // The alpha fade and the timer already run, so a window without content, or with a type the
    // switch does not handle, still reaches FadeInComplete.
    if (!content) return;
    uikit::Vec2 from, to;
    bool scale = false;
    switch (fadeInType) {
    case FadeInType::ScaleIn: scale = true; break;
    case FadeInType::UpIn: from = {0, -root.Height()}; break;
    case FadeInType::DownIn: from = {0, root.Height()}; break;
    case FadeInType::LeftIn: from = {-root.Width(), 0}; break;
    case FadeInType::RightIn: from = {root.Width(), 0}; break;
    default:
        eng::Log::Warning(std::string("@WindowExtend->DoShowAnimation un handele FadeInType:") + FadeInTypeName(fadeInType));
        return;
    }
    if (scale) {
        content->SetPivot(0.5f, 0.5f);
        content->SetScale(0, 0);
        _fadeInTweener = uikit::GTween::To(0, 1, fadeInDuration).SetEase(fadeInEase).SetTarget(content)
                             .OnUpdate([content](uikit::GTweener& t) { content->SetScale(t.Value(), t.Value()); }).Id();
        return;
    }
    content->SetPosition(from.x, from.y);
    _fadeInTweener = uikit::GTween::To(0, 1, fadeInDuration).SetEase(fadeInEase).SetTarget(content)
                         .OnUpdate([content, from, to](uikit::GTweener& t) {
                             float k = t.Value();
                             content->SetPosition(from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k);
                         }).Id();
}

void WindowExtend::FadeInComplete() {
    if (_fadeTimer) uikit::GTween::Kill(_fadeTimer);
    _fadeTimer = 0;
    if (uikit::GComponent* content = ContentPane()) content->SetTouchable(true);
    OnShown();
}

// None hides at once; otherwise the timer ends in FadeOutComplete. Starting values are read from
// the window and its content as they stand, not assumed to be 1 or 0.
void WindowExtend::DoHideAnimation() {
    if (fadeOutType == FadeOutType::None) return HideImmediately();
    uikit::GComponent* content = ContentPane();
    uikit::GRoot& root = uikit::GRoot::Inst();
    float a0 = Alpha();
    _fadeAlphaTweener = uikit::GTween::To(a0, 0, fadeOutDuration).SetEase(uikit::EaseType::QuartIn).SetTarget(this)
                            .OnUpdate([this](uikit::GTweener& t) { SetAlpha(t.Value()); }).Id();
    if (content) content->SetTouchable(false);
    _fadeTimer = uikit::GTween::DelayedCall(fadeOutDuration).SetTarget(this).OnComplete([this](uikit::GTweener&) {
        _fadeTimer = 0;
        FadeOutComplete();
    }).Id();
    if (!content) return;
    uikit::Vec2 from = content->Position(), to;
    switch (fadeOutType) {
    case FadeOutType::ScaleOut: {
        content->SetPivot(0.5f, 0.5f);
        float s = content->Scale().x;
        _fadeOutTweener = uikit::GTween::To(s, 0, fadeOutDuration).SetEase(fadeOutEase).SetTarget(content)
                              .OnUpdate([content](uikit::GTweener& t) { content->SetScale(t.Value(), t.Value()); }).Id();
        return;
    }
    case FadeOutType::AlphaOut:
        _fadeOutTweener = uikit::GTween::To(content->Alpha(), 0, fadeOutDuration).SetEase(fadeOutEase).SetTarget(content)
                              .OnUpdate([content](uikit::GTweener& t) { content->SetAlpha(t.Value()); }).Id();
        return;
    case FadeOutType::UpOut: to = {0, -root.Height()}; break;
    case FadeOutType::DownOut: to = {0, root.Height()}; break;
    case FadeOutType::LeftOut: to = {-root.Width(), 0}; break;
    case FadeOutType::RightOut: to = {root.Width(), 0}; break;
    default:
        eng::Log::Warning(std::string("@WindowExtend->DoHideAnimation un handele fadeOutType:") +
                          FadeOutTypeName(fadeOutType));
        return;
    }
    _fadeOutTweener = uikit::GTween::To(0, 1, fadeOutDuration).SetEase(fadeOutEase).SetTarget(content)
                          .OnUpdate([content, from, to](uikit::GTweener& t) {
                              // k is the eased progress. From y = 20 to y = -1000, k = 0.5 gives
                              // 20 + (-1020 * 0.5) = -490. With BackIn, k first dips below 0, so
                              // the content draws back before it leaves.
                              float k = t.Value();
                              content->SetPosition(from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k);
                          }).Id();
}

void WindowExtend::FadeOutComplete() {
    if (_fadeTimer) uikit::GTween::Kill(_fadeTimer);
    _fadeTimer = 0;
    // Touch is given back because a window that is only hidden keeps its content for the next
    // ReShow.
    if (uikit::GComponent* content = ContentPane()) content->SetTouchable(true);
    HideImmediately();
}

// The back key passes on the window's current onlyHideWhenClose, unlike the close button, whose
// default handler disposes the window.
void WindowExtend::OnUpdate() {
    GWindow::OnUpdate();
    const eng::Input& in = eng::Input::Main();
    const bool back = in.GetKeyDown(eng::KeyCode::Escape) || in.GetPadButtonDown(eng::PadButton::B) ||
                      in.GetPadButtonDown(eng::PadButton::Back);
    if (closeWhenEscape && back && isTopWindow() && IsShowing())
        Close(onlyHideWhenClose);
}

// Later calls return at the flag. The children move to _released, last one first, so they are
// freed with the window object and not here.
void WindowExtend::Dispose() {
    if (_disposed) return;
    _disposed = true;
    ReleaseFade();
    onOpened.Clear();
    onClosed.Clear();
    // Kept until the object goes: a close button's own click may be what disposed us.
    if (uikit::GComponent* c = ContentPane()) _released.push_back(RemoveChild(c));
    SetContentPane(nullptr);
    while (NumChildren() > 0) _released.push_back(RemoveChildAt(NumChildren() - 1));
}

// The base ignores the values, so a derived window that needs them on a second showing must
// override this.
void WindowExtend::ReShow(const std::vector<std::any>&) {
    InitModalLayer();
    Show();
}

void WindowExtend::OnModalLayerClick(uikit::EventContext&) {
    if (closeWhenClickModal) Close(onlyHideWhenClose);
}

// The close button comes through this virtual form, so an override catches it; the modal layer and
// the back key call the bool form directly, which is not virtual.
void WindowExtend::Close() { Close(false); }

void WindowExtend::Close(bool onlyHide) {
    onlyHideWhenClose = onlyHide;
    WindowManager::Close(uuid, onlyHide);
}

void WindowExtend::OnStandFadeOut(const std::any&) {}

void WindowExtend::OnCloseBtnClick(uikit::EventContext&) { Close(); }

// Only stores settings, which are read when a fade starts, so call it before the window is shown.
void WindowExtend::UseStandScaleFadeAnm() {
    fadeInType = FadeInType::ScaleIn;
    fadeInEase = uikit::EaseType::BackOut;
    fadeOutType = FadeOutType::ScaleOut;
    fadeOutEase = uikit::EaseType::BackIn;
    fadeInDuration = 0.46f;
    fadeOutDuration = 0.36f;
}

// Plays at once, whatever fadeInType says. Alpha is full after 0.17, about half way through the
// 0.33 of scaling.
void WindowExtend::StandScaleFadeIn() {
    uikit::GComponent* content = ContentPane();
    if (!content) return;
    content->SetPivot(0.5f, 0.5f);
    content->SetScale(0, 0);
    content->SetAlpha(0);
    uikit::GTween::To(0, 1, 0.33f).SetEase(uikit::EaseType::BackOut).SetTarget(content)
        .OnUpdate([content](uikit::GTweener& t) { content->SetScale(t.Value(), t.Value()); });
    uikit::GTween::To(0, 1, 0.17f).SetEase(uikit::EaseType::Linear).SetTarget(content)
        .OnUpdate([content](uikit::GTweener& t) { content->SetAlpha(t.Value()); });
}

void WindowExtend::StandScaleFadeOut() {
    uikit::GComponent* content = ContentPane();
    if (!content) return;
    content->SetPivot(0.5f, 0.5f);
    float s = content->Scale().x;
    uikit::GTween::To(s, 0, 0.33f).SetEase(uikit::EaseType::BackIn).SetTarget(content)
        .OnUpdate([content](uikit::GTweener& t) { content->SetScale(t.Value(), t.Value()); });
    // The delay of 0.4 outlasts the 0.33 of scaling, so OnStandFadeOut runs after the content has
    // shrunk. The base version is empty; nothing here closes the window.
    uikit::GTween::DelayedCall(0.4f).SetTarget(this).OnComplete([this](uikit::GTweener&) { OnStandFadeOut({}); });
}
