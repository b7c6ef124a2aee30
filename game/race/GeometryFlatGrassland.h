#pragma once
// The grass of a GrassLand segment: one point per blade on a regular grid over the segment,
// built into a point mesh that a shader turns into blades. The weeder's GrassFlatCutter mows
// it; every cut that mows makes a new mesh, built when it is first read (drawn or asked for).
//
// Template fields use the names below. Colours are [r, g, b] or [r, g, b, a]; `_densityXZ`
// is [across, along]; the per-blade lists `colors` and `length` are flat number lists (four
// and two numbers per blade).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace eng {
class GameObject;
class Mesh;
class MeshFilter;
} // namespace eng

class GrassFlatCutter;

// Registers GeometryFlatGrassland, GrassFlatCutter and GeometryGrassPainter.
void RegisterGrassComponents();

class GeometryFlatGrassland : public eng::Component {
public:
    static void RegisterType();

    // Lays out the grid and builds the mesh; the segment calls it when it first becomes
    // active. A missing `_tlDigger` or a bad `_densityXZ` is logged and leaves the field empty.
    void Init();
    // Removes the blades within the cutter's radius (3D distance) and rebuilds; nothing
    // within it, nothing changes.
    void Cut(const GrassFlatCutter& cutter);
    void ClearMesh();
    void RecreateMesh();
    void CleanLand();
    // Painting-tool hooks; nothing at run time.
    void Add() {}
    void Change() {}

    const std::shared_ptr<eng::Mesh>& GetMesh() const {
        if (_meshStale) BuildMesh();
        return _mesh;
    }
    glm::ivec2 DensityXZ() const { return _densityXZ; }
    const glm::vec3& NormalFlat() const { return _normalFlat; }
    eng::GameObject* Digger() const { return _tlDigger.Get(); }

    // Template values written as number lists; nothing when the count is wrong.
    static std::optional<glm::vec4> ColorFromList(const std::vector<float>& rgba);
    static std::optional<std::vector<glm::vec4>> ColorsFromList(const std::vector<float>& flat);
    static std::optional<std::vector<glm::vec2>> LengthsFromList(const std::vector<float>& flat);

    eng::Handle<eng::MeshFilter> filter;
    glm::vec4 AdjustedColor{1.0f};
    int grassLimit = 50000;
    glm::vec3 lastPosition{0.0f};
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
    void OnEnable() override;
    void OnDestroy() override;

private:
    // The lists are known sound: the mesh is made from them when next read.
    void MarkMeshStale();
    void BuildMesh() const;
    // The per-blade lists disagree with `positions`, or an index points past them.
    bool ListsBroken(std::string& why) const;
    void ReportTemplateProblem(std::string problem) { _templateProblems.push_back(std::move(problem)); }

    mutable std::shared_ptr<eng::Mesh> _mesh;
    mutable bool _meshStale = false;
    glm::ivec2 _densityXZ{0, 0};
    glm::vec3 _normalFlat{-1.0f, 0.0f, 0.0f};
    eng::Handle<eng::GameObject> _tlDigger;
    // Template values that could not be taken, reported once the object is known (Awake).
    std::vector<std::string> _templateProblems;
    bool _densityBad = false;
    bool _noFilterReported = false;
};
