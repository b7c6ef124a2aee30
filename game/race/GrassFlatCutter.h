#pragma once
// The weeder's mower: while it has a field, every frame it has moved more than
// MOVE_THRESHOLD since its last cut it mows that field around its position. The vehicle
// controller sets the field when the weeder enters a GrassLand segment and clears it on exit.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class GeometryFlatGrassland;

class GrassFlatCutter : public eng::Component {
public:
    // 3D distance since the last cut; a standing weeder costs nothing.
    static constexpr float MOVE_THRESHOLD = 0.05f;

    static void RegisterType();

    void SetGrassLand(GeometryFlatGrassland* land);
    void ClearGrassLand();
    // Null when none is set or it was destroyed.
    GeometryFlatGrassland* GrassLand() const;
    const glm::vec3& LastPos() const { return _lastPos; }
    // Cuts asked of a field so far, mowing or not.
    int CutCount() const { return _cuts; }

    float radius = 0.1f;

protected:
    void OnEnable() override;
    void Update() override;

private:
    eng::Handle<GeometryFlatGrassland> _land;
    glm::vec3 _lastPos{0.0f};
    int _cuts = 0;
};
