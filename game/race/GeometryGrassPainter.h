#pragma once
// The grass painting tool's data on a painted mesh: its settings and the painted blade
// lists. Nothing reads it in the running game; templates may still carry it. Template values
// are written as for GeometryFlatGrassland.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace eng {
class Mesh;
class MeshFilter;
} // namespace eng

class GeometryGrassPainter : public eng::Component {
public:
    static void RegisterType();

    std::shared_ptr<eng::Mesh> mesh;
    eng::Handle<eng::MeshFilter> filter;
    glm::vec4 AdjustedColor{1.0f};
    int grassLimit = 50000;
    glm::vec3 lastPosition{0.0f};
    int toolbarInt = 0;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec4> colors;
    std::vector<int> indicies;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> length;
    bool painting = false;
    bool removing = false;
    bool editing = false;
    int i = 0;
    float sizeWidth = 1.0f;
    float sizeLength = 1.0f;
    float density = 1.0f;
    float normalLimit = 1.0f;
    float rangeR = 0.0f;
    float rangeG = 0.0f;
    float rangeB = 0.0f;
    int hitMask = 1;
    int paintMask = 1;
    float brushSize = 0.0f;
    glm::vec3 mousePos{0.0f};
    glm::vec3 hitPosGizmo{0.0f};
    glm::vec3 hitPos{0.0f};
    glm::vec3 hitNormal{0.0f};
    std::vector<int> indi;

protected:
    void Awake() override;

private:
    std::vector<std::string> _templateProblems;
};
