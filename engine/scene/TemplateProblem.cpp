/*
 * Joins the parts of a problem into one line, leaving out the object and field when empty.
 */
#include "engine/scene/TemplateProblem.h"

namespace eng {

std::string TemplateProblem::Text() const {
    std::string text = templatePath;
    if (!objectPath.empty()) text += ": object \"" + objectPath + "\"";
    if (!field.empty()) text += (objectPath.empty() ? ": field \"" : ", field \"") + field + "\"";
    return text + ": " + reason;
}

} // namespace eng
