#pragma once
// The renderer's GLSL, without #version lines (ShaderSource adds them). Attribute locations
// are fixed in the sources so that every VAO is laid out the same way:
// 0 position, 1 normal, 2 colour, 3 uv0, 4 corner of a blade or particle quad; instanced
// meshes take their model matrix at 5-8, normal matrix at 9-11 and colour at 12.
#include <string_view>

namespace eng::shaders {

// Meshes: vertex colour × _Color, soft directional light, fog.
extern const std::string_view kLitVertex;
extern const std::string_view kLitFragment;
// The same, many copies of one mesh in one draw, each with its own matrix and colour.
// The light is worked out per vertex (faces are flat), the fog per pixel.
extern const std::string_view kLitInstancedVertex;
extern const std::string_view kLitInstancedFragment;
// One upright blade per point of a point mesh, instanced.
extern const std::string_view kBladeVertex;
// Sky box: a grid over the screen, shaded by the height of the view ray at each vertex (the
// gradient is smooth, and a software renderer pays for every pixel of a per-pixel sky).
inline constexpr int kSkyGridColumns = 4;
inline constexpr int kSkyGridRows = 48;
inline constexpr int kSkyGridVertices = kSkyGridColumns * kSkyGridRows * 6;
extern const std::string_view kSkyVertex;
extern const std::string_view kSkyFragment;
// Water: a surface of small flat facets tilted by travelling waves, deep where it is looked
// into and lighter towards the horizon, with glints of the light and a foam band along its
// sides.
extern const std::string_view kWaterVertex;
extern const std::string_view kWaterFragment;
// Soft dark disc under an object.
extern const std::string_view kShadowVertex;
extern const std::string_view kShadowFragment;
// Camera-facing round quads, instanced.
extern const std::string_view kParticleVertex;
extern const std::string_view kParticleFragment;
// The 2D pass, in its own layout (Vertex2D: 0 position, 1 uv, 2 shape's local position,
// 3 half size, corner and outline, 4 colour, 5 outline colour, 6 mode): sprites, glyph
// coverage, anti-aliased rounded rectangles and ellipses, flat polygons, grey when grayed.
extern const std::string_view k2DVertex;
extern const std::string_view k2DFragment;

} // namespace eng::shaders
