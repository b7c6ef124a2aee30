#pragma once
// An untextured shape: rectangle (with rounded corners), ellipse or polygon; the fill is
// the object's colour. Used for backgrounds, dim layers and invisible tap areas.
#include <vector>

#include "uikit/DrawList.h"
#include "uikit/GObject.h"

namespace uikit {

class GGraph : public GObject {
public:
    void DrawRect(float width, float height, float lineSize, const Color& lineColor, const Color& fillColor,
                  float cornerRadius = 0);
    void DrawEllipse(float width, float height, const Color& fillColor);
    void DrawPolygon(std::vector<Vec2> points, const Color& fillColor);
    GraphShape Shape() const { return _shape; }
    const std::vector<Vec2>& Points() const { return _points; }
    float CornerRadius() const { return _cornerRadius; }

    void Draw(DrawContext& context) const override;
    void Setup(const nlohmann::json& desc, BuildContext& context) override;

private:
    GraphShape _shape = GraphShape::Rect;
    float _cornerRadius = 0, _lineSize = 0;
    Color _lineColor = Color::Black();
    std::vector<Vec2> _points;
    bool _empty = false; // "shape": "none": a tap area that draws nothing
};

} // namespace uikit
