/*
 * Builds a text panel in code and adds it to the UI root, keeping one static reference to find it
 * again. Show replaces the panel, a tap only makes it invisible, and Hide takes it out of its
 * parent. The queries look it up through the reference and treat an invisible panel as not shown.
 */
#include "game/ui/windows/DataProblemPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

#include "engine/core/ProcessReset.h"
#include "uikit/GComponent.h"
#include "uikit/GGraph.h"
#include "uikit/GRoot.h"
#include "uikit/GTextField.h"

namespace {

// Above the windows and the toast: the designer must see why the change was not taken.
constexpr int kSortingOrder = 1100;
constexpr float kMargin = 24.0f;
constexpr float kPadding = 20.0f;
constexpr float kFontSize = 26.0f;

// A function-local static is built on first use, not at program start.
uikit::GObjectRef& PanelRef() {
    static uikit::GObjectRef panel;
    return panel;
}

uikit::GComponent* Panel() { return dynamic_cast<uikit::GComponent*>(PanelRef().Get()); }

} // namespace

void DataProblemPanel::Show(const std::string& title, const std::vector<std::string>& problems) {
    // Removes the former panel, even one that was tapped invisible, so two never stack up.
    Hide();
    eng::ProcessReset::Register(&DataProblemPanel::ResetInstance);
    uikit::GRoot& root = uikit::GRoot::Inst();
    // A root 1080 wide gives a panel of 1032 and, with the padding off, a label of 992.
    const float width = root.Width() - 2 * kMargin;

    std::string text = title;
    // With 15 problems 12 are listed and the last line says 3 more; with 12 or fewer there is no
    // such line.
    const int shown = std::min<int>(static_cast<int>(problems.size()), MAX_LINES);
    for (int i = 0; i < shown; ++i) text += "\n• " + problems[static_cast<size_t>(i)];
    if (static_cast<int>(problems.size()) > shown)
        text += fmt::format("\n… and {} more (korvel --check-data lists them all)", problems.size() - shown);

    auto label = std::make_unique<uikit::GTextField>();
    label->SetName("lblProblems");
    label->SetFontSize(kFontSize);
    label->SetColor({1.0f, 0.93f, 0.75f, 1.0f});
    // Wrapping at the panel's width: the size after the mode, or the text sets the width.
    label->SetSingleLine(false);
    label->SetAutoSize(uikit::AutoSize::Height);
    label->SetSize(width - 2 * kPadding, 10);
    label->SetText(text);
    label->SetPosition(kPadding, kPadding);
    // Read only after the text is set, as the wrapped lines decide it: a label 200 high makes a
    // panel of 240.
    const float height = label->Height() + 2 * kPadding;

    auto panel = std::make_unique<uikit::GComponent>();
    panel->SetName("DataProblemPanel");
    panel->SetSize(width, height);
    panel->SetPosition(kMargin, kMargin * 4);
    auto back = std::make_unique<uikit::GGraph>();
    back->DrawRect(width, height, 3, {0.95f, 0.35f, 0.25f, 1.0f}, {0.08f, 0.05f, 0.05f, 0.88f}, 12);
    panel->AddChild(std::move(back));
    panel->AddChild(std::move(label));
    panel->SetSortingOrder(kSortingOrder);
    // A tap puts it away; the old data plays on under it meanwhile.
    uikit::GComponent* self = panel.get();
    panel->onClick.Add([self](uikit::EventContext&) { self->SetVisible(false); });
    // Taken before the move below, which leaves the local pointer empty.
    PanelRef() = panel->Ref();
    root.AddChild(std::move(panel));
}

void DataProblemPanel::Hide() {
    uikit::GComponent* panel = Panel();
    if (!panel) return;
    // Dropped before the removal, so Panel() already gives null while it runs.
    PanelRef() = {};
    if (auto* parent = panel->Parent()) parent->RemoveChild(panel);
}

bool DataProblemPanel::IsShown() {
    const uikit::GComponent* panel = Panel();
    return panel && panel->Visible();
}

std::string DataProblemPanel::Text() {
    uikit::GComponent* panel = IsShown() ? Panel() : nullptr;
    uikit::GObject* label = panel ? panel->GetChild("lblProblems") : nullptr;
    return label ? label->Text() : std::string();
}

// Only forgets the panel; unlike Hide it does not take it out of the root.
void DataProblemPanel::ResetInstance() { PanelRef() = {}; }
