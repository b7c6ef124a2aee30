#pragma once
// Draws a frame through OpenGL 3.3 core (GLES 3 ready): the scenes from the main camera (the
// sky box gradient, lit meshes with flat faces and fog, grass blades from point meshes, blob
// shadows, transparent meshes back to front, then particles), then its 2D layer (the UI)
// over them, then the screenshot asked for. The frame is written down in docs/rendering.md.
// Needs a current GL context for its whole life.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlPass2D.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/SkyGradient.h"
#include "engine/render/gl/ViewFrustum.h"

namespace eng {

class Camera;
class FrameLoop;
class GameObject;
class GlRenderTarget;
class Layer2D;
class Material;

struct RendererSettings {
    // The way the light travels (world space), like a sun high behind the camera's right.
    glm::vec3 lightDirection{-0.35f, -1.0f, 0.45f};
    glm::vec3 lightColor{0.75f};
    glm::vec3 ambient{0.45f};
    // Distance from the camera where fog starts and where it is the full horizon colour.
    float fogStart = 45.0f;
    float fogEnd = 150.0f;
    // Meshes smaller on screen than this are skipped (far lane marks, far trees).
    float minimumPixels = 3.0f;
    // Share of black at the centre of a blob shadow.
    float shadowStrength = 0.5f;
    // What a frame without a camera is cleared to, for windows that draw only their 2D layer
    // (the UI gallery). Unset, such a frame is black and warned about: a scene needs a camera.
    std::optional<glm::vec4> backdrop;
    GlslTarget target = GlslTarget::Gl33;
};

struct RenderStats {
    int drawCalls = 0;
    int meshes = 0;
    int blades = 0;
    int shadows = 0;
    int particles = 0;
    // Meshes left out because they were outside the view or lost in the fog.
    int culled = 0;
    // Our thread's CPU seconds walking the scenes (ours) and issuing GL calls (mostly the driver's).
    double collectCpuSeconds = 0.0;
    double drawCpuSeconds = 0.0;
    // The 2D layer: its draw calls, and our CPU seconds building it (its GL calls count in
    // drawCpuSeconds).
    int layerDrawCalls = 0;
    double layerCpuSeconds = 0.0;
};

class GlRenderer {
public:
    explicit GlRenderer(RendererSettings settings = {});
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // False when a shader did not build (logged); what it draws is then skipped.
    bool Ready() const;
    // Renders the frame from the loop's render step.
    void Install(FrameLoop& loop);

    // Both scenes from Camera::Main() into the default framebuffer of this size (Screen's
    // size when not given), then the 2D layer; no camera clears to the backdrop (black and
    // warned once without one).
    void RenderFrame();
    void RenderFrame(glm::ivec2 size);
    // `root`'s tree alone (its parents' active flags do not matter) from `camera` into the
    // target, cleared to the camera's background colour (alpha included) unless withSky.
    bool RenderTree(const GameObject& root, const Camera& camera, GlRenderTarget& target, bool withSky = false);

    // The default framebuffer as RGBA rows, top first; read it before Present.
    std::vector<uint8_t> ReadScreen(glm::ivec2 size) const;
    bool SaveScreenshot(const std::string& path, glm::ivec2 size) const;
    // Saved at the end of the next RenderFrame, 2D layer included, before the frame is shown.
    void RequestScreenshot(std::string path) { _pendingScreenshot = std::move(path); }

    // Drawn over the scenes by every RenderFrame through the renderer's 2D pass while it is
    // set; null for none.
    void SetLayer2D(Layer2D* layer) { _layer2D = layer; }
    // Drawn over the 2D layer, before the screenshot is taken (the debug console).
    void SetOverlay(std::function<void()> overlay) { _overlay = std::move(overlay); }
    // The GPU copies of meshes that nothing draws any more, let go now rather than later.
    void ReleaseUnused() { _meshes.Sweep(); }

    const RenderStats& LastStats() const { return _stats; }
    const GlMeshCache& MeshCache() const { return _meshes; }

private:
    struct View {
        glm::mat4 viewProj;
        float projectionScale = 0.0f; // 1 / tan(vertical fov / 2); 0 for orthographic
        glm::vec4 pixelRay{0.0f}; // a pixel's view ray slope is its position * xy + zw (perspective)
        bool mirrored = false; // the view flips handedness
        glm::mat4 invViewProj;
        glm::vec3 position;
        glm::vec3 right;
        glm::vec3 up;
        glm::vec4 clear;
        glm::ivec2 size;
        SkyGradient sky;
        bool drawSky = false;
    };
    struct DrawItem {
        const GlMesh* mesh;
        glm::mat4 model;
        glm::mat3 normalMatrix;
        glm::vec4 color;
        float distance;
    };
    struct WaterItem {
        DrawItem item;
        glm::vec3 deep;
        glm::vec2 wave; // height, speed
        float gloss;
        glm::vec2 meshHalf;
        float sideHalf; // metres from the middle to a side bank
    };
    struct ShadowItem {
        glm::vec3 center;
        glm::vec2 size;
    };
    struct MeshInstance {
        glm::mat4 model;
        glm::mat3 normalMatrix;
        glm::vec4 color;
    };
    struct ParticleInstance {
        glm::vec3 center;
        float size;
        glm::vec4 color;
    };
    struct LitUniforms {
        int model = -1, normalMatrix = -1, viewProj = -1, cameraPos = -1, cameraRight = -1, color = -1;
        int lightDir = -1, lightColor = -1, ambient = -1, fogColor = -1, fog = -1, pixelRay = -1;
    };

    void BuildPrograms();
    static LitUniforms LitLocations(const GlProgram& program);
    // The program in use with the frame's camera, light and fog set (a uniform it lacks is -1
    // and left alone).
    void UseWithFrameUniforms(const GlProgram& program, const LitUniforms& u, const View& view,
                              const glm::vec3& fog) const;
    View MakeView(const Camera& camera, glm::ivec2 size) const;
    void BeginCollect(const View& view);
    void Collect(const GameObject& object, const glm::vec3& cameraPosition);
    void CollectRenderer(const GameObject& object, const glm::vec3& cameraPosition);
    void CollectParticles(const GameObject& object);
    void Draw(const View& view, unsigned framebuffer);
    void DrawSky(const View& view);
    void DrawLit(const View& view, const GlProgram& program, const LitUniforms& u, const std::vector<DrawItem>& items);
    // Opaque triangle meshes, one instanced draw per mesh and colour, nearest first.
    void DrawOpaqueInstanced(const View& view);
    void DrawShadows(const View& view);
    // Surfaces of the "Water" shader, back to front, after the shadows and before the other
    // see-through meshes.
    void DrawWater(const View& view, const glm::vec3& fog);
    void DrawParticles(const View& view);
    void ClearLists();
    void DrawLayer2D(glm::ivec2 size);

    RendererSettings _settings;
    std::function<void()> _overlay;
    GlMeshCache _meshes;
    GlProgram _lit;
    // Perspective views take the fog's distance from the pixel; orthographic ones (rare:
    // render targets) from the interpolated offset.
    GlProgram _litInstanced;
    GlProgram _litInstancedOrtho;
    GlProgram _blade;
    GlProgram _sky;
    GlProgram _shadow;
    GlProgram _particle;
    GlProgram _water;
    std::optional<LitUniforms> _waterU; // looked up when the program first links
    std::optional<LitUniforms> _litU; // looked up when the program first links
    LitUniforms _litInstancedU;
    std::optional<LitUniforms> _litInstancedOrthoU;
    unsigned _meshInstances = 0;
    size_t _meshInstanceCapacity = 0;
    struct Group {
        const GlMesh* mesh;
        glm::vec4 color;
        uint32_t first;
        uint32_t count;
    };
    std::vector<MeshInstance> _instanceData;
    std::vector<Group> _groups;
    std::vector<uint32_t> _groupOf;
    std::unordered_multimap<const GlMesh*, size_t> _groupsByMesh;
    std::optional<LitUniforms> _bladeU;
    unsigned _emptyVao = 0;
    unsigned _shadowVao = 0;
    unsigned _shadowVbo = 0;
    unsigned _particleVao = 0;
    unsigned _particleCorners = 0;
    unsigned _particleInstances = 0;
    size_t _particleCapacity = 0;

    // Kept between frames so that a steady frame allocates nothing.
    std::vector<DrawItem> _opaque;
    std::vector<DrawItem> _transparent;
    std::vector<WaterItem> _waterItems;
    std::vector<DrawItem> _points;
    std::vector<ShadowItem> _shadowItems;
    std::vector<ParticleInstance> _particleItems;

    ViewFrustum _frustum;
    bool _casting = false;
    glm::vec3 _casterLo{0.0f};
    glm::vec3 _casterHi{0.0f};
    int _culled = 0;
    RenderStats _stats;
    const Material* _skyChecked = nullptr;
    bool _warnedNoCamera = false;
    uint64_t _frames = 0;
    std::string _pendingScreenshot;
    GlPass2D _pass2D;
    Layer2D* _layer2D = nullptr;
};

} // namespace eng
