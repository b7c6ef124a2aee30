#pragma once
// A window: a content pane (its child "frame" becomes the frame), a modal flag (the root
// dims what lies under it), its own key shortcuts, and the sources it loads before its
// first OnInit. Shown on a root's window layer, which does not own it.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "uikit/GComponent.h"
#include "uikit/UISource.h"

namespace uikit {

class GWindow : public GComponent {
public:
    GWindow();
    ~GWindow() override;

    void SetContentPane(std::unique_ptr<GComponent> content);
    GComponent* ContentPane() const { return _content; }
    GComponent* Frame() const { return _frame; }

    bool Modal() const { return _modal; }
    void SetModal(bool modal) { _modal = modal; }
    bool BringToFrontOnClick() const { return _bringToFront; }
    void SetBringToFrontOnClick(bool value) { _bringToFront = value; }
    void AddUISource(std::shared_ptr<IUISource> source) { _sources.push_back(std::move(source)); }

    // On GRoot::Inst(), or on `root`.
    void Show();
    void ShowOn(GRoot& root);
    // Runs DoHideAnimation, which ends in HideImmediately.
    void Hide();
    void HideImmediately();
    bool IsShowing() const { return _stage != nullptr; }
    bool Inited() const { return _inited; }
    bool IsTop() const;
    GRoot* StageRoot() const { return _stage; }

    // A pane over the window's content that takes every touch (waiting for an answer).
    void ShowModalWait();
    void CloseModalWait();
    bool ModalWaiting() const { return _modalWait != nullptr; }

    // Runs when the key goes down while this is the top window.
    void BindKey(int key, std::function<void()> action) { _keys[key] = std::move(action); }
    // As BindKey, but the key counts as handled only when the action says so (a pad button
    // that means a shape in a race and nothing of its own between races).
    void BindKeyIf(int key, std::function<bool()> action) { _keysIf[key] = std::move(action); }
    bool HandleKey(int key);

    // Called by the root.
    void AddedToStage(GRoot& root);
    void RemovedFromStage();
    void DetachFromStage() { _stage = nullptr; }
    void Update() { OnUpdate(); }

protected:
    virtual void OnInit() {}
    virtual void OnShown() {}
    virtual void OnHide() {}
    virtual void DoShowAnimation() { OnShown(); }
    virtual void DoHideAnimation() { HideImmediately(); }
    // Every frame while on the stage.
    virtual void OnUpdate() {}

private:
    void Init();
    void InitDone();

    GComponent* _content = nullptr;
    GComponent* _frame = nullptr;
    GObject* _modalWait = nullptr;
    GRoot* _stage = nullptr;
    bool _modal = false, _bringToFront = true;
    bool _inited = false, _loading = false;
    std::vector<std::shared_ptr<IUISource>> _sources;
    std::map<int, std::function<void()>> _keys;
    std::map<int, std::function<bool()>> _keysIf;
    std::shared_ptr<bool> _alive;
};

} // namespace uikit
