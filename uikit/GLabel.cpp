/*
 * Keeps a title and an icon and passes each on to the child of that name, if there is one. The
 * stored copies answer Text and Icon even without such children.
 */
#include "uikit/GLabel.h"

#include <nlohmann/json.hpp>

#include "uikit/BuildContext.h"
#include "uikit/JsonFields.h"

namespace uikit {

void GLabel::SetText(std::string_view title) {
    _title = std::string(title);
    if (GObject* t = GetChild("title")) t->SetText(title);
}

void GLabel::SetIcon(std::string_view icon) {
    _icon = std::string(icon);
    if (GObject* i = GetChild("icon")) i->SetIcon(icon);
}

// Starts from what the built children already show, then lets the item's own "label" section
// override it.
void GLabel::ConstructExtension(const nlohmann::json& d, BuildContext& context) {
    if (GObject* t = GetChild("title")) _title = t->Text();
    if (GObject* i = GetChild("icon")) _icon = i->Icon();
    Setup(d, context, false);
}

void GLabel::Setup(const nlohmann::json& d, BuildContext& context) {
    GComponent::Setup(d, context);
    Setup(d, context, true);
}

void GLabel::Setup(const nlohmann::json& d, BuildContext& context, bool) {
    if (auto it = d.find("label"); it != d.end()) {
        const std::string where = Where(context, Name());
        // An absent key keeps the current title, while an empty string clears it.
        if (it->contains("title")) SetText(fields::String(*it, "title", "", where));
        if (it->contains("icon")) SetIcon(fields::String(*it, "icon", "", where));
    }
}

} // namespace uikit
