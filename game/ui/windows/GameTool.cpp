/*
 * Shows short messages on one shared toast, built on first use and kept in the UI root. A weak
 * reference finds it again, so later calls change its text and replay its animation instead of
 * stacking toasts. When the root has gone, or ResetInstance has cleared the reference, the next
 * call builds a new one.
 */
#include "game/ui/windows/GameTool.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "game/ui/framework/lobby/UIGameTipFrame.h"
#include "uikit/GRoot.h"
#include "uikit/GTextField.h"
#include "uikit/Transition.h"

namespace {

constexpr int kTipSortingOrder = 1000;

// Owned by the root; reads null once the root that held it is gone.
uikit::GObjectRef& TipRef() {
    static uikit::GObjectRef tip;
    return tip;
}

} // namespace

UIGameTipFrame* GameTool::GameTip() {
    return dynamic_cast<UIGameTipFrame*>(TipRef().Get());
}

void GameTool::ShowGameTip(const std::string& text) {
    UIGameTipFrame* tip = GameTip();
    if (!tip) {
        eng::ProcessReset::Register(&GameTool::ResetInstance);
        auto made = UIGameTipFrame::CreateInstance();
        if (!made) {
            eng::Log::Warning("@GameTool->ShowGameTip no \"GameTipFrame\" to show \"" + text + "\"");
            return;
        }
        uikit::GRoot& root = uikit::GRoot::Inst();
        made->SetPivot(0.5f, 0.5f, true);
        // With the pivot at its middle, the toast is centred: a root of 1280 by 720 puts it at
        // 640, 360.
        made->SetPosition(root.Width() / 2, root.Height() / 2);
        made->AddRelation(uikit::RelationTarget::Root, uikit::RelationType::Center, root.Size());
        made->AddRelation(uikit::RelationTarget::Root, uikit::RelationType::Middle, root.Size());
        made->SetSortingOrder(kTipSortingOrder);
        // It tells, it never takes a tap meant for what lies under it.
        made->SetTouchable(false);
        tip = made.get();
        root.AddChild(std::move(made));
        // The root owns the toast from here on; only the reference is kept.
        TipRef() = tip->Ref();
    }
    if (tip->lblTip) tip->lblTip->SetText(text);
    if (tip->tShow) tip->tShow->Play();
    eng::Log::Info("@GameTool->ShowGameTip " + text);
}

void GameTool::ResetInstance() {
    TipRef() = {};
}
