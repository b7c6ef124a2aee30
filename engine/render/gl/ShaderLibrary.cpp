/*
 * Holds the GLSL source of the renderer's programs as string constants. None carries a #version
 * line, so that line and the defines that pick a variant have to go ahead of the text. A vertex
 * stage hands its outputs to a fragment stage by name, so a renamed or retyped one must change in
 * both. The lighting macro is pasted into the lit and water fragments, while the instanced vertex
 * stage repeats its formula by hand; change them together. Fog is linear everywhere: from 45 to
 * 150, x = 1/105 and y = -45/105 give a share of 0.5 at 97.5.
 */
#include "engine/render/gl/ShaderLibrary.h"

namespace eng::shaders {

// Lighting and fog are shared by meshes and blades.
#define KORVEL_LIGHTING                                                                            \
    "uniform vec3 uLightDir;\n" /* towards the light, world space */                               \
    "uniform vec3 uLightColor;\n"                                                                  \
    "uniform vec3 uAmbient;\n"                                                                     \
    "uniform vec3 uFogColor;\n"                                                                    \
    "uniform vec2 uFog;\n" /* the fog's share is distance * x + y, clamped */                        \
    "vec3 Shade(vec3 albedo, vec3 normal, float distance) {\n"                                     \
    /* Half-Lambert keeps the unlit side readable: soft shading on flat faces. */                  \
    "    float wrap = dot(normalize(normal), uLightDir) * 0.5 + 0.5;\n"                            \
    "    vec3 lit = albedo * (uAmbient + uLightColor * wrap * wrap);\n"                            \
    "    float fog = clamp(distance * uFog.x + uFog.y, 0.0, 1.0);\n"                                    \
    "    return mix(lit, uFogColor, fog);\n"                                                       \
    "}\n"

// The normal leaves here with whatever length the matrix gives it, since Shade normalizes it per
// pixel. The outputs match the inputs of kLitFragment, as do those of kBladeVertex.
const std::string_view kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
out vec3 vNormal;
out vec4 vColor;
// The offset from the camera, not its length: a large quad (the ground) would get the fog
// of its far corners everywhere if the distance were taken per vertex.
out vec3 vFromCamera;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    vFromCamera = world.xyz - uCameraPos;
    gl_Position = uViewProj * world;
}
)";

// Locations 5 to 8 take the columns of the model matrix, 9 to 11 those of the normal matrix and 12
// the colour, so these advance per instance. The light computed here is right only while a
// triangle's corners share one normal. With ambient 0.45 and light 0.75, a face towards the light
// gets 1.2, one side-on 0.45 + 0.75 * 0.25 = 0.6375, and one facing away 0.45.
// KORVEL_FOG_FROM_PIXEL must be set in both stages or in neither, or the fragment's vFromCamera
// has no source.
const std::string_view kLitInstancedVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 5) in vec4 aModel0;
layout(location = 6) in vec4 aModel1;
layout(location = 7) in vec4 aModel2;
layout(location = 8) in vec4 aModel3;
layout(location = 9) in vec3 aNormal0;
layout(location = 10) in vec3 aNormal1;
layout(location = 11) in vec3 aNormal2;
layout(location = 12) in vec4 aTint;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 vColor;
#ifndef KORVEL_FOG_FROM_PIXEL
out vec3 vFromCamera;
#endif
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    // Faces are flat, so the light is the same at all three corners: shading each vertex
    // instead of each pixel gives the same picture for a fraction of the work.
    vec3 normal = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
    float wrap = dot(normal, uLightDir) * 0.5 + 0.5;
    vec4 albedo = aColor * aTint;
    vColor = vec4(albedo.rgb * (uAmbient + uLightColor * wrap * wrap), albedo.a);
#ifndef KORVEL_FOG_FROM_PIXEL
    vFromCamera = world.xyz - uCameraPos;
#endif
    gl_Position = uViewProj * world;
}
)";

// At depth 40 and slope (0.75, 0) the distance is 40 * sqrt(1.5625) = 50. uPixelRay depends on the
// framebuffer's size: slopes from -0.75 to 0.75 over 800 pixels need x = 0.001875 and z = -0.75,
// which puts pixel 400 at slope 0. An orthographic view has w = 1 at every depth, so it needs the
// variant that measures vFromCamera. Alpha passes through without fog.
const std::string_view kLitInstancedFragment = R"(
in vec4 vColor;
#ifdef KORVEL_FOG_FROM_PIXEL
uniform vec4 uPixelRay; // gl_FragCoord.xy * xy + zw: the view ray's sideways slope at the pixel
#else
in vec3 vFromCamera;
#endif
uniform vec3 uFogColor;
uniform vec2 uFog; // the fog's share is distance * x + y, clamped
out vec4 fragColor;
void main() {
    // Every pixel of the solid meshes runs this: nothing here that the vertex can do.
#ifdef KORVEL_FOG_FROM_PIXEL
    // In a perspective view 1 / w is the pixel's depth along the view, and its ray's slope
    // turns that into the distance: exact, and three fewer values to interpolate per pixel
    // than the offset from the camera, which the software driver feels in every triangle.
    vec2 ray = gl_FragCoord.xy * uPixelRay.xy + uPixelRay.zw;
    float distance = sqrt(dot(ray, ray) + 1.0) / gl_FragCoord.w;
#else
    float distance = length(vFromCamera);
#endif
    float fog = clamp(distance * uFog.x + uFog.y, 0.0, 1.0);
    fragColor = vec4(mix(vColor.rgb, uFogColor, fog), vColor.a);
}
)";

// The macro comes before main because it declares the light and fog uniforms and defines Shade.
// The length is taken here, per pixel, from the interpolated offset. Fog changes the colour only,
// so a see-through mesh keeps its alpha in the distance.
const std::string_view kLitFragment = "in vec3 vNormal;\n"
                                      "in vec4 vColor;\n"
                                      "in vec3 vFromCamera;\n"
                                      "uniform vec4 uColor;\n"
                                      "out vec4 fragColor;\n" KORVEL_LIGHTING
                                      R"(
void main() {
    vec4 albedo = vColor * uColor;
    fragColor = vec4(Shade(albedo.rgb, vNormal, length(vFromCamera)), albedo.a);
}
)";

// uModel moves only the root; width and length are added in world units afterwards, so scaling or
// tilting the object neither resizes nor leans its blades. With size (0.1, 0.6), corner (0.5, 1)
// lands 0.05 across and 0.6 up. aCorner.y also drives the shade, from 0.55 at the root to full
// colour at the tip. The small x offset keeps normalize from getting a zero vector when the
// camera's right points straight up or down.
const std::string_view kBladeVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aSize;
layout(location = 4) in vec2 aCorner;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uCameraRight;
out vec3 vNormal;
out vec4 vColor;
out vec3 vFromCamera;
void main() {
    vec3 root = (uModel * vec4(aPosition, 1.0)).xyz;
    // Upright, turned about y towards the camera, so a field reads the same from any side.
    vec3 across = normalize(vec3(uCameraRight.x, 0.0, uCameraRight.z) + vec3(1e-4, 0.0, 0.0));
    vec3 world = root + across * (aCorner.x * aSize.x) + vec3(0.0, aCorner.y * aSize.y, 0.0);
    vNormal = uNormalMatrix * aNormal;
    // Darker at the root: cheap depth in a dense field.
    vColor = vec4(aColor.rgb * mix(0.55, 1.0, aCorner.y), 1.0);
    vFromCamera = world - uCameraPos;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// The surface itself stays still: the waves only tilt the normals worked out in the fragment
// stage. vAcross takes the mesh to be centred on its own origin, so with a half size of 5 in x, a
// vertex at x = 4 gives 0.8. The lower bound avoids a division by zero on a mesh without width or
// depth.
const std::string_view kWaterVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform vec2 uMeshHalf; // half the mesh's size in x and z
out vec3 vWorld;
out vec2 vAcross; // -1 to 1 over the surface
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vAcross = aPosition.xz / max(uMeshHalf, vec2(1e-4));
    gl_Position = uViewProj * world;
}
)";

// Wave follows cos at its key points: 0 gives s = 1 and 1, a quarter turn gives s = 0.5 and 0,
// half a turn gives s = 0 and -1. Each pixel of a facet must sample the same point, or the facet
// would not be flat: x = 2.43, z = 4.68 is q = (2.7, 5.2), so the middle is (2.4, 4.8). The
// glint's exponent runs from 6 to 20 with the gloss. Foam is full within 0.08 m of a side and gone
// by 0.4 m. Shade goes unused, because reflection, glint and foam come between light and fog.
const std::string_view kWaterFragment = "in vec3 vWorld;\n"
                                        "in vec2 vAcross;\n"
                                        "uniform vec3 uCameraPos;\n"
                                        "uniform vec4 uColor;\n" /* shallow tone; alpha is the opacity */
                                        "uniform vec3 uDeepColor;\n"
                                        "uniform vec2 uWave;\n" /* height, speed */
                                        "uniform float uGloss;\n"
                                        "uniform float uTime;\n"
                                        "uniform float uSideHalf;\n" /* metres from the middle to a side */
                                        "out vec4 fragColor;\n" KORVEL_LIGHTING
                                        R"(
const float kFacet = 0.9; // metres across a facet
// A smooth stand-in for cos: the software driver's cos costs several times as much, and
// a wave under a flat facet cannot show the difference.
float Wave(float x) {
    float s = abs(fract(x * 0.15915494) - 0.5) * 2.0;
    return s * s * (6.0 - 4.0 * s) - 1.0;
}
vec2 Slope(vec2 p, float t) {
    // The gradient of three waves running different ways.
    vec2 d1 = vec2(0.8, 0.6);
    vec2 d2 = vec2(-0.6, 0.8);
    vec2 d3 = vec2(0.1, -1.0);
    return d1 * (0.55 * Wave(dot(d1, p) * 1.1 + t * 1.3)) + d2 * (0.57 * Wave(dot(d2, p) * 1.9 + t * 1.9)) +
           d3 * (0.47 * Wave(dot(d3, p) * 3.1 + t * 2.7));
}
void main() {
    vec3 fromCamera = vWorld - uCameraPos;
    float distance = length(fromCamera);
    // Triangles of a grid, each flat and tilted by the waves at its middle: ripples in the
    // same low-poly style as the rest of the world. Far away they would only flicker.
    vec2 q = vWorld.xz / kFacet;
    vec2 cell = floor(q);
    vec2 f = q - cell;
    vec2 middle = (cell + (f.x > f.y ? vec2(2.0, 1.0) : vec2(1.0, 2.0)) / 3.0) * kFacet;
    float calm = 1.0 - smoothstep(30.0, 80.0, distance);
    vec2 slope = Slope(middle, uTime * uWave.y) * (uWave.x * 0.8 * calm);
    vec3 normal = normalize(vec3(-slope.x, 1.0, -slope.y));
    vec3 toEye = -fromCamera / max(distance, 1e-4);
    float facing = clamp(dot(normal, toEye), 0.0, 1.0);
    // Seen from above it is deep; at a glancing view it mirrors the pale horizon.
    float away = 1.0 - facing;
    float fresnel = away * away * away;
    vec3 body = mix(uColor.rgb, uDeepColor, 0.45 * facing);
    float wrap = dot(normal, uLightDir) * 0.5 + 0.5;
    vec3 lit = body * (uAmbient + uLightColor * wrap * wrap);
    lit = mix(lit, uFogColor, fresnel * 0.55);
    // Powers by squaring, blended by the gloss: pow is dear on the software driver.
    float g = max(dot(normal, normalize(uLightDir + toEye)), 0.0);
    float g2 = g * g;
    float g4 = g2 * g2;
    float g16 = g4 * g4 * g4 * g4;
    float glint = mix(g4 * g2, g16 * g4, uGloss);
    lit += uLightColor * (glint * uGloss * calm);
    // Foam where the water meets its banks, its edge wavering with the ripples.
    float side = (1.0 - abs(vAcross.x)) * uSideHalf + 0.08 * (slope.x + slope.y);
    float foam = 1.0 - smoothstep(0.08, 0.4, side);
    lit = mix(lit, mix(uColor.rgb, vec3(1.0), 0.75) * (uAmbient + uLightColor), foam * 0.75);
    float alpha = mix(uColor.a, 1.0, max(fresnel * 0.6, foam * 0.8));
    float fog = clamp(distance * uFog.x + uFog.y, 0.0, 1.0);
    fragColor = vec4(mix(lit, uFogColor, fog), alpha);
}
)";

const std::string_view kSkyVertex = R"(
uniform mat4 uInvViewProj;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform float uExposure;
uniform float uExponent;
out vec3 vSky;
// The same grid as kSkyGridColumns × kSkyGridRows of the header.
const int kColumns = 4;
const int kRows = 48;
void main() {
    // Two triangles per cell of the grid, from the vertex id alone.
    int cell = gl_VertexID / 6;
    int corner = gl_VertexID - cell * 6;
    int cx = cell - (cell / kColumns) * kColumns;
    int cy = cell / kColumns;
    int dx = (corner == 1 || corner == 2 || corner == 4) ? 1 : 0;
    int dy = (corner == 2 || corner == 4 || corner == 5) ? 1 : 0;
    vec2 ndc = vec2(float(cx + dx) / float(kColumns), float(cy + dy) / float(kRows)) * 2.0 - 1.0;
    vec4 far = uInvViewProj * vec4(ndc, 1.0, 1.0);
    vec4 near = uInvViewProj * vec4(ndc, -1.0, 1.0);
    float h = normalize(far.xyz / far.w - near.xyz / near.w).y;
    // A larger exponent keeps the pale horizon band narrower.
    vec3 sky = h >= 0.0 ? mix(uSkyTop, uSkyHorizon, pow(1.0 - h, uExponent * 2.5))
                        : mix(uSkyHorizon, uSkyGround, pow(-h, 0.4));
    vSky = sky * uExposure;
    gl_Position = vec4(ndc, 0.999, 1.0);
}
)";

// The colour is only interpolated between grid vertices, with exposure already applied, which
// keeps the per-pixel cost of a full screen low.
const std::string_view kSkyFragment = R"(
in vec3 vSky;
out vec4 fragColor;
void main() {
    fragColor = vec4(vSky, 1.0);
}
)";

// Doubling the position puts the edge of a unit quad, at 0.5, on 1, where the fragment's fade
// ends. In a perspective view the shift runs along the line of sight, so it changes the disc's
// depth but not its place on screen.
const std::string_view kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
out vec2 vLocal;
void main() {
    vLocal = aPosition.xz * 2.0;
    vec4 world = uModel * vec4(aPosition, 1.0);
    // Two centimetres towards the camera, so that the disc never flickers into the ground it
    // lies on. Done here rather than with a polygon offset, which makes the software driver
    // build (and keep) another kind of triangle setup.
    world.xyz += normalize(uCameraPos - world.xyz) * 0.02;
    gl_Position = uViewProj * world;
}
)";

// Full strength up to 0.35 of the radius, then a smooth fall to nothing at 1, which leaves the
// quad's corners clear. Halfway, at 0.675, a strength of 0.5 gives alpha 0.25. The colour is
// black, so the darkening rests on alpha blending.
const std::string_view kShadowFragment = R"(
in vec2 vLocal;
uniform float uStrength;
out vec4 fragColor;
void main() {
    float fade = 1.0 - smoothstep(0.35, 1.0, length(vLocal));
    fragColor = vec4(0.0, 0.0, 0.0, fade * uStrength);
}
)";

// Centres are already in world space, so there is no model matrix. The camera's right and up span
// the quad, which keeps it parallel to the screen. Only aSize.x is read, so one float per instance
// is enough.
const std::string_view kParticleVertex = R"(
layout(location = 0) in vec3 aCenter;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aSize;
layout(location = 4) in vec2 aCorner;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec4 vColor;
out vec2 vCorner;
void main() {
    vec3 world = aCenter + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aSize.x;
    vColor = aColor;
    vCorner = aCorner;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Corners are expected to run from -0.5 to 0.5: the fade ends at 0.5, which cuts a round dot out
// of the quad. Neither light nor fog is applied, so a particle keeps its own colour at any
// distance.
const std::string_view kParticleFragment = R"(
in vec4 vColor;
in vec2 vCorner;
out vec4 fragColor;
void main() {
    float fade = 1.0 - smoothstep(0.3, 0.5, length(vCorner));
    fragColor = vec4(vColor.rgb, vColor.a * fade);
}
)";

#undef KORVEL_LIGHTING

// Positions are pixels from the top left with y down, hence the flipped y: on an 800x600 screen,
// (200, 150) becomes (-0.5, 0.5). The mode is interpolated like the rest, so all the vertices of a
// triangle need the same one.
const std::string_view k2DVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aLine;
layout(location = 6) in float aMode;
uniform vec2 uScreen;
out vec2 vUv; out vec2 vLocal; out vec4 vShape; out vec4 vColor; out vec4 vLine; out float vMode;
void main() {
    vUv = aUv; vLocal = aLocal; vShape = aShape; vColor = aColor; vLine = aLine; vMode = aMode;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Mode 0 is a tinted sprite, 1 a glyph with its coverage in red, 2 a shape and anything above
// plain colour; adding 10 turns the result grey, so 12 is a grey shape. Thresholds sit at halves
// to absorb interpolation error. The grey test reads vMode even in a one-mode program, so the
// vertices must still carry the 10. vShape holds the half size, corner radius (negative for an
// ellipse) and line width. Distance is negative inside: half size (50, 20) and radius 8 give 8 - 8
// = 0 at (50, 0), right on the edge.
const std::string_view k2DFragment = R"(
in vec2 vUv; in vec2 vLocal; in vec4 vShape; in vec4 vColor; in vec4 vLine; in float vMode;
uniform sampler2D uSprite;
uniform sampler2D uGlyphs;
out vec4 outColor;
float shapeDistance() {
    vec2 h = vShape.xy;
    if (vShape.z < 0.0) {
        // Ellipse: distance scaled by the gradient, good enough for one-pixel edges.
        vec2 p = vLocal / max(h, vec2(1e-3));
        float k = length(p);
        return (k - 1.0) * min(h.x, h.y);
    }
    vec2 q = abs(vLocal) - h + vec2(vShape.z);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
}
void main() {
    bool gray = vMode >= 9.5;
#ifdef KORVEL_2D_MODE
    // A program of one mode: the driver drops the other modes' work.
    const float mode = float(KORVEL_2D_MODE);
#else
    float mode = gray ? vMode - 10.0 : vMode;
#endif
    vec4 c;
    if (mode < 0.5) {
        c = texture(uSprite, vUv) * vColor;
    } else if (mode < 1.5) {
        c = vec4(vColor.rgb, vColor.a * texture(uGlyphs, vUv).r);
    } else if (mode < 2.5) {
        float d = shapeDistance();
        float aa = max(fwidth(d), 1e-3);
        float inside = clamp(0.5 - d / aa, 0.0, 1.0);
        float fill = clamp(0.5 - (d + vShape.w) / aa, 0.0, 1.0);
        vec4 line = vShape.w > 0.0 ? vLine : vColor;
        c = mix(line, vColor, fill);
        c.a *= inside;
    } else {
        c = vColor;
    }
    if (gray) c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)));
    outColor = c;
}
)";

} // namespace eng::shaders
