#pragma once
// Draws the scenes through OpenGL 3.3 core (GLES 3 ready) from the main camera: the sky box
// gradient, lit meshes with flat faces and fog, grass blades from point meshes, blob
// shadows, transparent meshes back to front, then particles. The frame is written down in
// docs/rendering.md. Needs a current GL context for its whole life.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/SkyGradient.h"

namespace eng {

class Camera;
class FrameLoop;
class GameObject;
class GlRenderTarget;
class Material;

struct RendererSettings {
    // The way the light travels (world space), like a sun high behind the camera's right.
    glm::vec3 lightDirection{-0.35f, -1.0f, 0.45f};
    glm::vec3 lightColor{0.75f};
    glm::vec3 ambient{0.45f};
    // Distance from the camera where fog starts and where it is the full horizon colour.
    float fogStart = 60.0f;
    float fogEnd = 250.0f;
    // Share of black at the centre of a blob shadow.
    float shadowStrength = 0.45f;
    GlslTarget target = GlslTarget::Gl33;
};

struct RenderStats {
    int drawCalls = 0;
    int meshes = 0;
    int blades = 0;
    int shadows = 0;
    int particles = 0;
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
    // size when not given); no camera clears to black (warned once).
    void RenderFrame();
    void RenderFrame(glm::ivec2 size);
    // `root`'s tree alone (its parents' active flags do not matter) from `camera` into the
    // target, cleared to the camera's background colour (alpha included) unless withSky.
    bool RenderTree(const GameObject& root, const Camera& camera, GlRenderTarget& target, bool withSky = false);

    // The default framebuffer as RGBA rows, top first; read it before Present.
    std::vector<uint8_t> ReadScreen(glm::ivec2 size) const;
    bool SaveScreenshot(const std::string& path, glm::ivec2 size) const;
    // Saved at the end of the next RenderFrame, before the frame is shown.
    void RequestScreenshot(std::string path) { _pendingScreenshot = std::move(path); }

    const RenderStats& LastStats() const { return _stats; }
    const GlMeshCache& MeshCache() const { return _meshes; }

private:
    struct View {
        glm::mat4 viewProj;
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
    struct ShadowItem {
        glm::vec3 center;
        glm::vec2 size;
    };
    struct ParticleInstance {
        glm::vec3 center;
        float size;
        glm::vec4 color;
    };
    struct LitUniforms {
        int model = -1, normalMatrix = -1, viewProj = -1, cameraPos = -1, cameraRight = -1, color = -1;
        int lightDir = -1, lightColor = -1, ambient = -1, fogColor = -1, fogRange = -1;
    };

    void BuildPrograms();
    static LitUniforms LitLocations(const GlProgram& program);
    View MakeView(const Camera& camera, glm::ivec2 size) const;
    void Collect(const GameObject& object, const glm::vec3& cameraPosition);
    void CollectRenderer(const GameObject& object, const glm::vec3& cameraPosition);
    void CollectParticles(const GameObject& object);
    void Draw(const View& view, unsigned framebuffer);
    void DrawSky(const View& view);
    void DrawLit(const View& view, const GlProgram& program, const LitUniforms& u, const std::vector<DrawItem>& items);
    void DrawShadows(const View& view);
    void DrawParticles(const View& view);
    void ClearLists();

    RendererSettings _settings;
    GlMeshCache _meshes;
    GlProgram _lit;
    GlProgram _blade;
    GlProgram _sky;
    GlProgram _shadow;
    GlProgram _particle;
    LitUniforms _litU;
    LitUniforms _bladeU;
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
    std::vector<DrawItem> _points;
    std::vector<ShadowItem> _shadowItems;
    std::vector<ParticleInstance> _particleItems;

    RenderStats _stats;
    const Material* _skyChecked = nullptr;
    bool _warnedNoCamera = false;
    uint64_t _frames = 0;
    std::string _pendingScreenshot;
};

} // namespace eng
