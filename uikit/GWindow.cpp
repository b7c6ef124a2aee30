/*
 * Takes a window through showing, loading and hiding. The root calls AddedToStage, which on first
 * showing loads the pending sources, then runs OnInit and the show animation; later showings only
 * animate. Hiding runs the other way, through the root to RemovedFromStage, and _stage is non-null
 * only in between.
 */
#include "uikit/GWindow.h"

#include "uikit/GGraph.h"
#include "uikit/GRoot.h"
#include "uikit/UIConfig.h"
#include "uikit/UIPackage.h"

namespace uikit {

GWindow::GWindow() : _alive(std::make_shared<bool>(true)) {
    _bringToFront = UIConfig::BringWindowToFrontOnClick();
    SetOpaque(false);
}

GWindow::~GWindow() {
    *_alive = false;
    if (_stage) _stage->HideWindowImmediately(*this);
}

void GWindow::SetContentPane(std::unique_ptr<GComponent> content) {
    if (_content) RemoveChild(_content);
    _content = nullptr;
    _frame = nullptr;
    if (!content) return;
    _content = static_cast<GComponent*>(AddChildAt(std::move(content), 0));
    // A window with no size yet takes the content's; this must come before the relations, which
    // tie the content to the window's size.
    if (Width() == 0 && Height() == 0) SetSize(_content->Width(), _content->Height());
    // The content follows the window's size (full-screen windows take the root's).
    _content->AddRelation(RelationTarget::Parent, RelationType::Width, Size());
    _content->AddRelation(RelationTarget::Parent, RelationType::Height, Size());
    _frame = _content->GetChildAs<GComponent>("frame");
}

void GWindow::Show() { ShowOn(GRoot::Inst()); }

void GWindow::ShowOn(GRoot& root) { root.ShowWindow(*this); }

void GWindow::Hide() {
    if (_stage) DoHideAnimation();
}

void GWindow::HideImmediately() {
    if (_stage) _stage->HideWindowImmediately(*this);
}

bool GWindow::IsTop() const { return _stage && _stage->TopWindow() == this; }

void GWindow::AddedToStage(GRoot& root) {
    _stage = &root;
    if (!_inited) Init();
    else DoShowAnimation();
}

void GWindow::RemovedFromStage() {
    // Cleared before OnHide, so IsShowing is already false there.
    _stage = nullptr;
    OnHide();
}

void GWindow::Init() {
    // Showing the window again while it loads must not start a second load; the one under way ends
    // in InitDone.
    if (_loading) return;
    std::vector<IUISource*> pending;
    for (auto& s : _sources)
        if (!s->Loaded()) pending.push_back(s.get());
    if (pending.empty()) return InitDone();
    _loading = true;
    // All callbacks share one counter, set to the full number before any Load starts, so a source
    // that answers at once cannot finish early. With three pending it goes 2, 1, 0, and the last
    // runs InitDone.
    auto left = std::make_shared<size_t>(pending.size());
    // The callbacks hold only a weak reference, so one that arrives after the window is destroyed
    // does nothing.
    std::weak_ptr<bool> alive = _alive;
    for (IUISource* s : pending)
        s->Load([this, left, alive] {
            if (alive.expired() || --*left > 0) return;
            _loading = false;
            InitDone();
        });
}

void GWindow::InitDone() {
    _inited = true;
    OnInit();
    // The window may have been hidden while its sources loaded.
    if (_stage) DoShowAnimation();
}

void GWindow::ShowModalWait() {
    if (_modalWait) return;
    std::unique_ptr<GObject> pane = GRoot::CreateModalWaitPane(Width(), Height());
    pane->SetSortingOrder(1 << 20);
    _modalWait = AddChild(std::move(pane));
}

void GWindow::CloseModalWait() {
    if (!_modalWait) return;
    RemoveChild(_modalWait);
    _modalWait = nullptr;
}

bool GWindow::HandleKey(int key) {
    // A conditional binding goes first; if its action returns false, the plain binding for the
    // same key still gets its turn.
    if (auto conditional = _keysIf.find(key); conditional != _keysIf.end()) {
        // Called through a copy, so an action may rebind its own key without destroying the
        // function that is running.
        auto action = conditional->second;
        if (action()) return true;
    }
    auto it = _keys.find(key);
    if (it == _keys.end()) return false;
    auto action = it->second;
    action();
    return true;
}

} // namespace uikit
