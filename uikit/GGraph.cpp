/*
 * Stores the description of one untextured shape, set by code through the Draw... setters or by
 * Setup from a description, and adds it to the draw list as a single item when Draw runs. The
 * setters only record the shape; the fill lives in the object's own colour.
 */
#include "uikit/GGraph.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "uikit/BuildContext.h"
#include "uikit/JsonFields.h"

namespace uikit {

void GGraph::DrawRect(float w, float h, float lineSize, const Color& lineColor, const Color& fill, float radius) {
    _shape = GraphShape::Rect;
    _empty = false;
    SetSize(w, h);
    _lineSize = lineSize;
    _lineColor = lineColor;
    _cornerRadius = radius;
    SetColor(fill);
}

// Line and corner settings from an earlier DrawRect stay in place.
void GGraph::DrawEllipse(float w, float h, const Color& fill) {
    _shape = GraphShape::Ellipse;
    _empty = false;
    SetSize(w, h);
    SetColor(fill);
}

// Unlike the other two, this leaves the object's size alone, and a parent culls by that size, so
// set it to cover the points.
void GGraph::DrawPolygon(std::vector<Vec2> points, const Color& fill) {
    _shape = GraphShape::Polygon;
    _empty = false;
    _points = std::move(points);
    SetColor(fill);
}

void GGraph::Draw(DrawContext& context) const {
    if (_empty) return;
    DrawItem& item = context.Add(DrawKind::Graph, DrawList::ShapeMaterial(), Size(), GetColor());
    item.shape = _shape;
    item.cornerRadius = _cornerRadius;
    item.lineSize = _lineSize;
    item.lineColor = _lineColor;
    // The outline fades with the object: alpha 0.8 under a context alpha of 0.5 is drawn at 0.4.
    item.lineColor.a *= context.alpha;
    // The item borrows the points, so they must stay alive and unchanged while it is in use.
    if (_shape == GraphShape::Polygon) item.points = &_points;
}

void GGraph::Setup(const nlohmann::json& d, BuildContext& context) {
    GObject::Setup(d, context);
    const std::string where = Where(context, Name());
    std::string shape = fields::String(d, "shape", "rect", where);
    _empty = shape == "none";
    if (shape == "ellipse") _shape = GraphShape::Ellipse;
    else if (shape == "polygon") _shape = GraphShape::Polygon;
    else if (shape != "rect" && shape != "none")
        eng::Log::Warning(fmt::format("@UIPackage {}: unknown shape \"{}\"; drawn as a rectangle", where, shape));
    SetColor(fields::Colour(d, "fillColor", GetColor(), where));
    _lineColor = fields::Colour(d, "lineColor", _lineColor, where);
    _lineSize = fields::Float(d, "lineSize", _lineSize, where);
    _cornerRadius = fields::Float(d, "cornerRadius", _cornerRadius, where);
    _points.clear();
    for (auto& p : fields::List(d, "points", where)) {
        Vec2 v;
        if (fields::ToPair(p, v)) _points.push_back(v);
    }
    // Counts what is left after unreadable points were dropped: four entries with two bad ones
    // leave two and bring the warning, but the shape stays a polygon.
    if (_shape == GraphShape::Polygon && _points.size() < 3)
        eng::Log::Warning(fmt::format("@UIPackage {}: a polygon needs three points or more", where));
}

} // namespace uikit
