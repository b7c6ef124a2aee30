#pragma once
// One thing wrong in a template or scene file: where, which field, and why.
#include <string>

namespace eng {

struct TemplateProblem {
    std::string templatePath; // the resource path, "Prefabs/Players/Car"
    std::string objectPath;   // "Car/Body/Wheel"; empty for the file as a whole
    std::string field;        // "PlayerControl.speed", "position"; empty when not about one
    std::string reason;

    // Prefabs/Players/Car: object "Car/Body", field "PlayerControl.speed": expected a number, got a string
    std::string Text() const;
};

} // namespace eng
