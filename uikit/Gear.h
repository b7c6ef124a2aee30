#pragma once
// A per-page state of one child, driven by a controller of the component it belongs to.
// Pages without a value of their own get the state the child had when it was built.
#include <map>
#include <optional>
#include <set>
#include <string>

#include "uikit/Geometry.h"

namespace uikit {

class Controller;
class GObject;

enum class GearKind { Display, Position, Size, Look, Text, Icon };

struct GearLook {
    float alpha = 1.0f;
    float rotation = 0.0f;
    bool grayed = false;
};

struct GearValue {
    Vec2 vec;      // Position, Size
    GearLook look; // Look
    std::string text; // Text, Icon
};

class Gear {
public:
    Gear(GearKind kind, Controller* controller) : _kind(kind), _controller(controller) {}

    GearKind Kind() const { return _kind; }
    Controller* GetController() const { return _controller; }

    // Display: the pages on which the child shows.
    void AddDisplayPage(std::string page) { _displayPages.insert(std::move(page)); }
    void SetValue(std::string page, GearValue value) { _values[std::move(page)] = std::move(value); }
    void CaptureDefault(const GObject& owner);

    // Puts `owner` into the state of the controller's selected page.
    void Apply(GObject& owner) const;
    // Display only: whether the child shows on the selected page.
    bool Shown() const;

private:
    GearKind _kind;
    Controller* _controller;
    std::set<std::string> _displayPages;
    std::map<std::string, GearValue> _values;
    GearValue _default;
};

} // namespace uikit
