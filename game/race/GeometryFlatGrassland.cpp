/*
 * Grows a flat field of grass as a grid of blades, mows those within a cutter's radius and shows
 * the rest as a point mesh. Five parallel lists (positions, colors, normals, length, indicies)
 * describe the blades and must stay equally long. Init, Cut and CleanLand change the lists and
 * mark the mesh stale; it is built when next read. ListsBroken checks the lists before a cut or a
 * build works on them. Problems gathered in _templateProblems are logged by Awake.
 */
#include "game/race/GeometryFlatGrassland.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/race/GeometryGrassPainter.h"
#include "game/race/GrassFlatCutter.h"

void RegisterGrassComponents() {
    GeometryFlatGrassland::RegisterType();
    GrassFlatCutter::RegisterType();
    GeometryGrassPainter::RegisterType();
}

namespace {

std::string Where(const eng::Component& c) {
    return c.GetGameObject() ? c.GetGameObject()->Path() : std::string("(no object)");
}

} // namespace

// Three numbers get an alpha of 1, so 0.2, 0.5, 0.1 becomes (0.2, 0.5, 0.1, 1); any other count
// but four gives no colour.
std::optional<glm::vec4> GeometryFlatGrassland::ColorFromList(const std::vector<float>& v) {
    if (v.size() == 3) return glm::vec4(v[0], v[1], v[2], 1.0f);
    if (v.size() == 4) return glm::vec4(v[0], v[1], v[2], v[3]);
    return std::nullopt;
}

// Cuts a flat list into fours: 8 numbers make two colours, 6 are refused, and an empty list is
// valid and gives no colours.
std::optional<std::vector<glm::vec4>> GeometryFlatGrassland::ColorsFromList(const std::vector<float>& v) {
    if (v.size() % 4 != 0) return std::nullopt;
    std::vector<glm::vec4> out;
    out.reserve(v.size() / 4);
    for (size_t k = 0; k < v.size(); k += 4) out.emplace_back(v[k], v[k + 1], v[k + 2], v[k + 3]);
    return out;
}

// The same for pairs, width before length as Init stores them; an odd count is refused.
std::optional<std::vector<glm::vec2>> GeometryFlatGrassland::LengthsFromList(const std::vector<float>& v) {
    if (v.size() % 2 != 0) return std::nullopt;
    std::vector<glm::vec2> out;
    out.reserve(v.size() / 2);
    for (size_t k = 0; k < v.size(); k += 2) out.emplace_back(v[k], v[k + 1]);
    return out;
}

// Values that need a count check go through a lambda: a bad one is reported and leaves the field
// as it was, and the other fields are still set.
void GeometryFlatGrassland::RegisterType() {
    using G = GeometryFlatGrassland;
    eng::ComponentRegistry::Main()
        .Register<G>("GeometryFlatGrassland")
        .Field("AdjustedColor",
               [](G& g, const std::vector<float>& v) {
                   if (auto c = ColorFromList(v))
                       g.AdjustedColor = *c;
                   else
                       g.ReportTemplateProblem("AdjustedColor needs 3 or 4 numbers, got " +
                                               std::to_string(v.size()) + "; it stays white");
               })
        .Field("grassLimit", &G::grassLimit)
        .Field("lastPosition", &G::lastPosition)
        .Field("positions", &G::positions)
        .Field("colors",
               [](G& g, const std::vector<float>& v) {
                   if (auto c = ColorsFromList(v))
                       g.colors = std::move(*c);
                   else
                       g.ReportTemplateProblem("colors needs 4 numbers per blade, got " +
                                               std::to_string(v.size()) + "; it stays empty");
               })
        .Field("indicies", &G::indicies)
        .Field("normals", &G::normals)
        .Field("length",
               [](G& g, const std::vector<float>& v) {
                   if (auto l = LengthsFromList(v))
                       g.length = std::move(*l);
                   else
                       g.ReportTemplateProblem("length needs 2 numbers per blade, got " +
                                               std::to_string(v.size()) + "; it stays empty");
               })
        .Field("painting", &G::painting)
        .Field("removing", &G::removing)
        .Field("editing", &G::editing)
        .Field("i", &G::i)
        .Field("sizeWidth", &G::sizeWidth)
        .Field("sizeLength", &G::sizeLength)
        .Field("density", &G::density)
        .Field("normalLimit", &G::normalLimit)
        .Field("rangeR", &G::rangeR)
        .Field("rangeG", &G::rangeG)
        .Field("rangeB", &G::rangeB)
        .Field("hitMask", &G::hitMask)
        .Field("paintMask", &G::paintMask)
        .Field("brushSize", &G::brushSize)
        .Field("mousePos", &G::mousePos)
        .Field("hitPosGizmo", &G::hitPosGizmo)
        .Field("hitPos", &G::hitPos)
        .Field("hitNormal", &G::hitNormal)
        .Field("indi", &G::indi)
        .Field("_densityXZ",
               [](G& g, const std::vector<int>& v) {
                   if (v.size() == 2 && v[0] >= 0 && v[1] >= 0) {
                       g._densityXZ = {v[0], v[1]};
                       // A valid value lifts the mark an earlier bad one left. Counts of 0 are
                       // valid too and give an empty field.
                       g._densityBad = false;
                       return;
                   }
                   std::string got;
                   for (int n : v) got += (got.empty() ? "" : ", ") + std::to_string(n);
                   g._densityBad = true;
                   g.ReportTemplateProblem("_densityXZ needs two counts of 0 or more, got [" + got +
                                           "]; the field stays empty");
               })
        .Field("_normalFlat", &G::_normalFlat)
        .Field("_tlDigger", &G::_tlDigger);
}

void GeometryFlatGrassland::Awake() {
    for (auto& problem : _templateProblems)
        eng::Log::Error("@GeometryFlatGrassland->Awake " + Where(*this) + ": " + problem);
    _templateProblems.clear();
}

void GeometryFlatGrassland::OnEnable() {
    filter = GetComponent<eng::MeshFilter>();
}

// The lists are emptied first, so whichever branch follows, RecreateMesh sees either the full grid
// or no blades.
void GeometryFlatGrassland::Init() {
    ClearMesh();
    eng::GameObject* digger = _tlDigger.Get();
    if (_densityBad) {
        // Already reported when the template was applied.
    } else if (!digger) {
        eng::Log::Error("@GeometryFlatGrassland->Init " + Where(*this) +
                        ": the _tlDigger marker is missing; the field stays empty");
    } else {
        const int across = _densityXZ.x;
        const int along = _densityXZ.y;
        // The step is a fraction of the field's width. With 4 across, the blades stand at -0.5,
        // -0.25, 0 and 0.25 in the marker's parent. A count of 0 would divide by zero, so it gets
        // a step of 0, and the loops don't run.
        const float sx = across > 0 ? 1.0f / static_cast<float>(across) : 0.0f;
        const float sz = along > 0 ? 1.0f / static_cast<float>(along) : 0.0f;
        // Widened before multiplying, so two large counts don't overflow an int.
        const size_t count = static_cast<size_t>(across) * static_cast<size_t>(along);
        positions.reserve(count);
        indicies.reserve(count);
        length.reserve(count);
        colors.reserve(count);
        normals.reserve(count);
        // The marker carries the field's rotation and scale into the offsets.
        eng::Transform& marker = digger->GetTransform();
        const glm::vec3 origin = GetTransform().Position();
        const glm::vec4 color(AdjustedColor.r, AdjustedColor.g, AdjustedColor.b, 1.0f);
        for (int a = 0; a < across; ++a) {
            for (int b = 0; b < along; ++b) {
                marker.SetLocalPosition(
                    {static_cast<float>(a) * sx - 0.5f, 0.0f, static_cast<float>(b) * sz - 0.5f});
                // The marker serves as a probe: it is moved to each grid spot and its world
                // position read back. Taking off the field's origin leaves the offset that Cut
                // compares with, and the marker ends up on the last spot.
                positions.push_back(marker.Position() - origin);
                // i starts at 0 after ClearMesh and grows with the lists, so each blade's index is
                // its place in them.
                indicies.push_back(i);
                length.emplace_back(sizeWidth, sizeLength);
                colors.push_back(color);
                normals.push_back(_normalFlat);
                ++i;
            }
        }
    }
    RecreateMesh();
}

void GeometryFlatGrassland::Cut(const GrassFlatCutter& cutter) {
    std::string why;
    if (ListsBroken(why)) {
        eng::Log::Error("@GeometryFlatGrassland->Cut " + Where(*this) + ": " + why +
                        "; the field is cleared");
        CleanLand();
        return;
    }
    // Brings the cutter into the same terms as positions, an offset from the field's origin.
    // Height counts too, so a cutter far above the grass mows nothing.
    const glm::vec3 d = cutter.GetTransform().Position() - GetTransform().Position();
    const float radius = cutter.radius;
    // Most blades are far off along some axis: those are kept without the square root (the
    // slack keeps the test exact where a blade is about as far as the radius).
    const float reach = radius * 1.001f + 1e-4f;
    auto mown = [&](const glm::vec3& p) {
        const glm::vec3 v = d - p;
        if (std::abs(v.x) > reach || std::abs(v.y) > reach || std::abs(v.z) > reach) return false;
        // With a radius of 2, a blade 3 away along x fails the test above. One 1.5 away along both
        // x and z passes it, but is about 2.12 away and stays.
        return glm::length(v) <= radius;
    };
    // A cut that mows nothing leaves the lists and the mesh as they are: the weeder asks on
    // every move, mostly over ground it has already mown.
    size_t first = 0;
    while (first < positions.size() && !mown(positions[first])) ++first;
    if (first == positions.size()) {
        bool inOrder = true;
        // Indices edited out of order don't count as unchanged: the cut then goes on, removes no
        // blade and renumbers them below.
        for (size_t k = 0; k < indicies.size() && inOrder; ++k) inOrder = indicies[k] == static_cast<int>(k);
        if (inOrder) return;
    }
    // One compacting pass keeps the survivors in order, so a cut stays linear in the blades.
    size_t kept = first;
    // kept is where the next survivor goes. If blades 1 and 3 of five are mown, blade 2 moves to 1
    // and blade 4 to 2, kept ends at 3 and i drops from 5 to 3.
    for (size_t k = first; k < positions.size(); ++k) {
        if (mown(positions[k])) continue;
        if (kept != k) {
            positions[kept] = positions[k];
            colors[kept] = colors[k];
            normals[kept] = normals[k];
            length[kept] = length[k];
        }
        ++kept;
    }
    // Must come before the resize, which loses the old count.
    i -= static_cast<int>(positions.size() - kept);
    positions.resize(kept);
    colors.resize(kept);
    normals.resize(kept);
    length.resize(kept);
    indicies.resize(kept);
    // The blades have moved up, so the old indices could point past the shortened lists.
    for (size_t k = 0; k < kept; ++k) indicies[k] = static_cast<int>(k);
    MarkMeshStale();
}

// Empties the lists and the counter but not the mesh, so a caller has to follow with RecreateMesh.
void GeometryFlatGrassland::ClearMesh() {
    i = 0;
    positions = {};
    colors = {};
    indicies = {};
    normals = {};
    length = {};
}

void GeometryFlatGrassland::RecreateMesh() {
    MarkMeshStale();
    // Broken lists are reported now, not when the mesh is first drawn.
    std::string why;
    if (ListsBroken(why)) BuildMesh();
}

void GeometryFlatGrassland::MarkMeshStale() {
    // Built on the next read, by GetMesh or the filter (the renderer).
    _meshStale = true;
    // A filter added after this component became active is picked up here.
    if (!filter) filter = GetComponent<eng::MeshFilter>();
    if (eng::MeshFilter* f = filter.Get()) {
        // The builder holds a handle and not a plain pointer, because the filter may ask for the
        // mesh after the field is gone; it then gets an empty one.
        f->SetMeshBuilder([land = eng::Handle<GeometryFlatGrassland>(this)]() -> std::shared_ptr<eng::Mesh> {
            const GeometryFlatGrassland* g = land.Get();
            return g ? g->GetMesh() : std::make_shared<eng::Mesh>();
        });
    } else if (!_noFilterReported) {
        // Reported once per component, or each cut would repeat the warning.
        _noFilterReported = true;
        eng::Log::Warning("@GeometryFlatGrassland->RecreateMesh " + Where(*this) +
                          ": no MeshFilter on the object; the grass is not shown");
    }
}

void GeometryFlatGrassland::BuildMesh() const {
    // Cleared even if the lists turn out broken, so the error is logged once per change and not on
    // every read.
    _meshStale = false;
    auto mesh = std::make_shared<eng::Mesh>();
    auto& shown = const_cast<std::vector<int>&>(indi);
    // The lists are public: they may have been edited since they were last found sound.
    std::string why;
    if (ListsBroken(why)) {
        eng::Log::Error("@GeometryFlatGrassland->RecreateMesh " + Where(*this) + ": " + why +
                        "; the mesh is left empty");
        shown.clear();
    } else {
        shown = indicies;
        mesh->SetVertices(positions);
        mesh->SetNormals(normals);
        mesh->SetColors(colors);
        mesh->SetUv(length);
        // One point per blade, with its width and length carried as the uv. The conversion to
        // unsigned is sound because ListsBroken has ruled out negative indices.
        mesh->SetIndices(std::vector<uint32_t>(shown.begin(), shown.end()), eng::MeshTopology::Points);
    }
    _mesh = std::move(mesh);
}

void GeometryFlatGrassland::OnDestroy() {
    // The filter may outlive the field: it keeps the last mesh, built while the lists exist.
    if (_meshStale) {
        BuildMesh();
        // Hands over the finished mesh, since the builder could only give an empty one from here
        // on; a filter that is itself destroyed is left alone.
        if (eng::MeshFilter* f = filter.Get(); f && !f->IsDestroyed()) f->SetMesh(_mesh);
    }
}

void GeometryFlatGrassland::CleanLand() {
    ClearMesh();
    RecreateMesh();
}

// Sound means five lists of equal length and each index within them; empty lists pass. The reason
// is written only when the result is true.
bool GeometryFlatGrassland::ListsBroken(std::string& why) const {
    const size_t n = positions.size();
    if (colors.size() != n || normals.size() != n || length.size() != n || indicies.size() != n) {
        why = "the blade lists disagree (positions " + std::to_string(n) + ", colors " +
              std::to_string(colors.size()) + ", normals " + std::to_string(normals.size()) + ", length " +
              std::to_string(length.size()) + ", indicies " + std::to_string(indicies.size()) + ")";
        return true;
    }
    for (int index : indicies) {
        if (index < 0 || static_cast<size_t>(index) >= n) {
            why = "indicies holds " + std::to_string(index) + " for " + std::to_string(n) + " blades";
            return true;
        }
    }
    return false;
}
