#pragma once
// A component with a title and an icon (children "title" and "icon") that takes no
// presses of its own; window frames are labels.
#include <string>

#include "uikit/GComponent.h"

namespace uikit {

class GLabel : public GComponent {
public:
    std::string Text() const override { return _title; }
    void SetText(std::string_view title) override;
    std::string Icon() const override { return _icon; }
    void SetIcon(std::string_view icon) override;
    void Setup(const nlohmann::json& desc, BuildContext& context) override;

protected:
    void ConstructExtension(const nlohmann::json& itemDesc, BuildContext& context) override;

private:
    // The "label" section of an item or of a child that uses it.
    void Setup(const nlohmann::json& desc, BuildContext& context, bool);
    std::string _title, _icon;
};

} // namespace uikit
