#pragma once
// One road segment of the track, on every segment template (nested ones may sit inside a
// segment). The track builder sets its height step and index; the vehicles read its type,
// markers and obstacle collider.
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/progress/GameTypes.h"

namespace eng {
class BoxCollider;
class Material;
class MeshRenderer;
} // namespace eng
class GeometryFlatGrassland;

class RoadPrefabItem : public eng::Component {
public:
    using RenderList = std::vector<eng::Handle<eng::MeshRenderer>>;

    eng::GameObject* NextStartPoint() const { return nextStartPoint.Get(); }
    eng::GameObject* BlockPoint() const { return blockPoint.Get(); }
    eng::BoxCollider* BlockCollider() const;
    GeometryFlatGrassland* GrassLand() const;

    int CalcHeight() const { return _calcHeight; }
    void SetCalcHeight(int calcHeight) { _calcHeight = calcHeight; }
    int RoadIndex() const { return _roadIndex; }
    // The ids it was built from, for reports; -1 for the start and end segments and no block.
    int RoadId() const { return _roadId; }
    void SetRoadId(int roadId) { _roadId = roadId; }
    int BlockId() const { return _blockId; }
    void SetBlockId(int blockId) { _blockId = blockId; }
    void SetRoadIndex(int roadIndex) { _roadIndex = roadIndex; }

    // Road, tree and hill renderers take the theme of the level.
    void ChangeMaterial(GameMaterialId materialId);
    void ChangeRoadMaterial(GameMaterialId materialId);
    void ChangeTreeMaterial(GameMaterialId materialId);
    void ChangeHillMaterial(GameMaterialId materialId);

    // Copies the theme material's values into each renderer's own first material.
    static void ChangeRenderMaterial(const RenderList& renders, const std::shared_ptr<eng::Material>& material);

    eng::Handle<eng::GameObject> nextStartPoint;
    eng::Handle<eng::GameObject> blockPoint;
    RoadType roadType = RoadType::Normal;
    eng::Handle<eng::BoxCollider> blockCollider;
    RenderList lstRoadRender;
    RenderList lstTreeRender;
    RenderList lstHillRender;
    eng::Handle<GeometryFlatGrassland> grassLand;

protected:
    // The grass is laid out once, when the segment first becomes active.
    void Start() override;

private:
    int _calcHeight = 0;
    int _roadIndex = 0;
    int _roadId = -1;
    int _blockId = -1;
};
