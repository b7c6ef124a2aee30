/*
 * Draws a frame from the scene's objects: a camera becomes a View, the object tree is walked into
 * lists of draw items, and the lists are drawn in a fixed order. RenderFrame does this for the
 * window and adds the 2D layer, the overlay and a pending screenshot; RenderTree does it for one
 * object into an offscreen target. Both use the same lists, frustum and _stats, so one must not
 * start between the other's collecting and drawing. The calls run MakeView, BeginCollect, Collect,
 * Draw, since culling needs the view and drawing needs the filled lists. Programs left for first
 * use link when first drawn, and their uniform locations are read right after that.
 */
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Clock.h"
#include "engine/core/FrameProfiler.h"
#include "engine/core/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/ProcessStats.h"
#include "engine/platform/Screen.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Layer2D.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlRenderTarget.h"
#include "engine/render/gl/PngFile.h"
#include "engine/render/gl/ShaderLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MotionInterpolation.h"
#include "engine/scene/SceneManager.h"

namespace eng {
namespace {

// Cheap now that equal primitives share one mesh; a mown field leaves one dead mesh a frame.
constexpr uint64_t kSweepEveryFrames = 1;
// World units between a disc and the lowest point of what casts it, so that the disc does not
// fight the ground for the same depth.
constexpr float kShadowLift = 0.02f;
// A body's disc is a little wider than its footprint, so that it shows around the wheels.
constexpr float kCasterShadow = 1.8f;
// Two triangles, matching the six corners the constructor uploads.
constexpr int kParticleVertices = 6;

// White stands in for a missing material or colour.
glm::vec4 MaterialColor(const Material* material) {
    if (!material || !material->HasProperty("_Color")) return glm::vec4(1.0f);
    return material->GetColor("_Color");
}

// Hands the scene's roots to the visitor and draws nothing itself; Collect goes down to the
// children.
void DrawScene(const Scene& scene, const std::function<void(const GameObject&)>& visit) {
    for (size_t i = 0; i < scene.RootCount(); ++i)
        if (const GameObject* root = scene.Root(i)) visit(*root);
}

} // namespace

GlRenderer::GlRenderer(RendererSettings settings) : _settings(settings) {
    // Normalising a zero vector would give NaN in the lighting, so a zero direction becomes
    // straight down.
    _settings.lightDirection = glm::length(_settings.lightDirection) > 0.0f ? glm::normalize(_settings.lightDirection)
                                                                            : glm::vec3(0.0f, -1.0f, 0.0f);
    BuildPrograms();
    // The sky is drawn without vertex attributes, but a core profile still wants a vertex array
    // bound for any draw.
    glGenVertexArrays(1, &_emptyVao);

    // A square of side 1 on the ground plane around the origin, so that DrawShadows can use a
    // disc's size directly as its scale.
    const float quad[] = {-0.5f, 0.0f, -0.5f, 0.5f, 0.0f, -0.5f, 0.5f, 0.0f, 0.5f,
                          -0.5f, 0.0f, -0.5f, 0.5f, 0.0f, 0.5f,  -0.5f, 0.0f, 0.5f};
    glGenVertexArrays(1, &_shadowVao);
    glGenBuffers(1, &_shadowVbo);
    glBindVertexArray(_shadowVao);
    glBindBuffer(GL_ARRAY_BUFFER, _shadowVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);

    // The particle quad, also of side 1, but in x and y: these are offsets from a particle's
    // centre, not positions in the world.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &_particleVao);
    glGenBuffers(1, &_particleCorners);
    glGenBuffers(1, &_particleInstances);
    // Gets a name here and its storage in DrawOpaqueInstanced, when the number of instances is
    // known.
    glGenBuffers(1, &_meshInstances);
    glBindVertexArray(_particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, _particleCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, _particleInstances);
    const auto stride = static_cast<GLsizei>(sizeof(ParticleInstance));
    auto instanced = [&](GLuint location, GLint size, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        // Advances once per particle, while the corners at location 4 advance per vertex; so six
        // corners share one centre, size and colour.
        glVertexAttribDivisor(location, 1);
    };
    instanced(0, 3, offsetof(ParticleInstance, center));
    instanced(3, 1, offsetof(ParticleInstance, size));
    instanced(2, 4, offsetof(ParticleInstance, color));
    glBindVertexArray(0);
}

// Needs the GL context still current. Deleting the name 0 is harmless in GL, so nothing is tested.
GlRenderer::~GlRenderer() {
    const GLuint buffers[] = {_shadowVbo, _particleCorners, _particleInstances, _meshInstances};
    glDeleteBuffers(4, buffers);
    const GLuint arrays[] = {_emptyVao, _shadowVao, _particleVao};
    glDeleteVertexArrays(3, arrays);
}

void GlRenderer::BuildPrograms() {
    const GlslTarget t = _settings.target;
    // Every race draws the solid meshes, the sky and the shadows; see-through meshes, grass,
    // water and particles only some, so those link when first drawn.
    _lit.BuildOnFirstUse("lit", shaders::kLitVertex, shaders::kLitFragment, t);
    // Goes in front of the body in both stages, because a define reaches only the text after it.
    // The orthographic variant is built from the same bodies without it, as MakeView works out no
    // pixel ray for such a camera.
    const std::string fromPixel = "#define KORVEL_FOG_FROM_PIXEL\n";
    _litInstanced.Build("lit instanced", fromPixel + std::string(shaders::kLitInstancedVertex),
                        fromPixel + std::string(shaders::kLitInstancedFragment), t);
    _litInstancedOrtho.BuildOnFirstUse("lit instanced ortho", shaders::kLitInstancedVertex,
                                       shaders::kLitInstancedFragment, t);
    _blade.BuildOnFirstUse("blade", shaders::kBladeVertex, shaders::kLitFragment, t);
    _sky.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, t);
    _shadow.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, t);
    _particle.BuildOnFirstUse("particle", shaders::kParticleVertex, shaders::kParticleFragment, t);
    _water.BuildOnFirstUse("water", shaders::kWaterVertex, shaders::kWaterFragment, t);
    // Locations belong to one link of a program, so building again makes the stored ones stale.
    // This program is linked already and is read now; the others are emptied and read again in
    // Draw or DrawWater once Valid has linked them.
    _litInstancedU = LitLocations(_litInstanced);
    _litU.reset();
    _litInstancedOrthoU.reset();
    _bladeU.reset();
    _waterU.reset();
}

// Asks Usable of the programs left for first use, because Valid would link them and lose the
// memory that waiting saves.
bool GlRenderer::Ready() const {
    return _lit.Usable() && _litInstanced.Valid() && _litInstancedOrtho.Usable() && _blade.Usable() &&
           _sky.Valid() && _shadow.Valid() && _particle.Usable() && _water.Usable() && _pass2D.Ready();
}

// One set of names serves the mesh, blade and water programs. A name that a program lacks becomes
// -1, a location GL ignores when it is set.
GlRenderer::LitUniforms GlRenderer::LitLocations(const GlProgram& p) {
    LitUniforms u;
    u.model = p.Uniform("uModel");
    u.normalMatrix = p.Uniform("uNormalMatrix");
    u.viewProj = p.Uniform("uViewProj");
    u.cameraPos = p.Uniform("uCameraPos");
    u.cameraRight = p.Uniform("uCameraRight");
    u.color = p.Uniform("uColor");
    u.lightDir = p.Uniform("uLightDir");
    u.lightColor = p.Uniform("uLightColor");
    u.ambient = p.Uniform("uAmbient");
    u.fogColor = p.Uniform("uFogColor");
    u.fog = p.Uniform("uFog");
    u.pixelRay = p.Uniform("uPixelRay");
    return u;
}

// The callback keeps a bare pointer to this renderer, so the renderer must outlive the loop's use
// of it.
void GlRenderer::Install(FrameLoop& loop) {
    loop.SetRender([this] { RenderFrame(); });
}

GlRenderer::View GlRenderer::MakeView(const Camera& camera, glm::ivec2 size) const {
    View view;
    // A window of zero height would otherwise divide by zero in the aspect ratio.
    view.size = glm::max(size, glm::ivec2(1));
    const glm::mat4 v = camera.RenderViewMatrix();
    const glm::mat4 projection = camera.ProjectionMatrix(static_cast<float>(view.size.x) / view.size.y);
    view.viewProj = projection * v;
    // Zero also marks an orthographic view: Draw tests for it to choose the program.
    view.projectionScale = camera.Orthographic() ? 0.0f : projection[1][1];
    // Scale and offset that turn a pixel position into the slope of its view ray. With a width of
    // 800 and projection[0][0] of 1, x = 0 gives -1, x = 400 gives 0 and x = 800 gives 1.
    if (!camera.Orthographic())
        view.pixelRay = {2.0f / (static_cast<float>(view.size.x) * projection[0][0]),
                         2.0f / (static_cast<float>(view.size.y) * projection[1][1]), -1.0f / projection[0][0],
                         -1.0f / projection[1][1]};
    // A negative determinant means the view flips handedness, which turns the winding of the
    // triangles round; Draw picks the front face from it.
    view.mirrored = glm::determinant(glm::mat3(v)) < 0.0f;
    view.invViewProj = glm::inverse(view.viewProj);
    // The inverse view matrix carries the camera's place in its last column and its right and up
    // axes in the first two.
    const glm::mat4 world = glm::inverse(v);
    view.position = glm::vec3(world[3]);
    view.right = glm::normalize(glm::vec3(world[0]));
    view.up = glm::normalize(glm::vec3(world[1]));
    view.clear = camera.BackgroundColor();
    // One flat colour until RenderFrame or RenderTree puts a skybox's gradient in its place.
    view.sky = SkyGradient::Flat(glm::vec3(view.clear));
    return view;
}

// Items hold bare pointers got from _meshes, and RenderFrame ends by sweeping that cache, so no
// item may be kept for a later frame.
void GlRenderer::ClearLists() {
    _opaque.clear();
    _transparent.clear();
    _waterItems.clear();
    _points.clear();
    _shadowItems.clear();
    _particleItems.clear();
}

// Must come before Collect: it sets the frustum that CollectRenderer tests against and starts the
// count of culled meshes.
void GlRenderer::BeginCollect(const View& view) {
    ClearLists();
    // Past the fog's end a mesh is the horizon's colour, which the sky already shows there.
    _frustum = ViewFrustum::FromMatrix(view.viewProj, view.position, _settings.fogEnd);
    _frustum.SetMinimumPixels(_settings.minimumPixels * QualitySettings::MinimumPixelsScale(), view.projectionScale, static_cast<float>(view.size.y));
    _culled = 0;
}

// Walks an object and its children depth first. A destroyed or inactive object ends the walk
// there, so its whole subtree stays undrawn.
void GlRenderer::Collect(const GameObject& object, const glm::vec3& cameraPosition) {
    if (object.IsDestroyed() || !object.ActiveSelf()) return;
    // Whatever moves under physics (the racers, flying debris) gets a soft disc under all
    // of its meshes together, which grounds it on the road.
    const auto* body = _casting ? nullptr : object.GetComponent<Rigidbody>();
    // A body inside another caster is not looked up, since _casting is already set; its meshes
    // widen the outer body's box. A kinematic body starts no disc.
    const bool caster = body && !body->IsKinematic();
    if (caster) {
        _casting = true;
        // An inside-out box: the first mesh sets both ends, and if none comes the low end stays
        // above the high one.
        _casterLo = glm::vec3(1e30f);
        _casterHi = glm::vec3(-1e30f);
    }
    CollectRenderer(object, cameraPosition);
    CollectParticles(object);
    for (size_t i = 0; i < object.ChildCount(); ++i) Collect(*object.Child(i), cameraPosition);
    if (caster) {
        _casting = false;
        // Width and depth of the box on the ground: 2 by 4 gives a disc of 3.6 by 7.2.
        glm::vec2 disc = glm::vec2(_casterHi.x - _casterLo.x, _casterHi.z - _casterLo.z) * kCasterShadow;
        // A body's template may size its disc itself.
        if (const auto* sized = object.GetComponent<BlobShadow>()) disc = {sized->Size().x, sized->Size().z};
        // Fails for a body with no mesh in view, whose box is still inside out, and for a
        // BlobShadow with a zero size, which so turns the disc off.
        if (_casterLo.x <= _casterHi.x && disc.x > 0.0f && disc.y > 0.0f)
            _shadowItems.push_back({glm::vec3((_casterLo.x + _casterHi.x) * 0.5f, _casterLo.y + kShadowLift,
                                              (_casterLo.z + _casterHi.z) * 0.5f),
                                    disc});
    }
}

// Turns one mesh into a draw item. The checks run from cheap to costly, and the GPU mesh is
// fetched only for what the frustum sees.
void GlRenderer::CollectRenderer(const GameObject& object, const glm::vec3& cameraPosition) {
    const auto* renderer = object.GetComponent<MeshRenderer>();
    if (!renderer || !renderer->Enabled()) return;
    const auto* filter = object.GetComponent<MeshFilter>();
    if (!filter) return;
    // Primitives draw as their unit mesh scaled, so that all of one kind share a draw.
    const bool unit = filter->UnitMesh() != nullptr;
    const auto& mesh = unit ? filter->UnitMesh() : filter->GetMesh();
    if (!mesh || mesh->Vertices().empty()) return;
    glm::mat4 model = MotionInterpolation::Main().RenderMatrix(object.GetTransform());
    // Multiplied on the right, so the unit mesh gets its size in its own space before the object's
    // transform applies.
    if (unit) model = glm::scale(model, filter->UnitScale());
    const glm::vec3 center = glm::vec3(model * glm::vec4(mesh->BoundsCenter(), 1.0f));
    // The longest axis scales the bounding sphere, so uneven scaling cannot cull a mesh that still
    // shows. A unit cube has a radius of 0.866; scaled by 1, 2 and 4 it is tested with 3.46.
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    if (!_frustum.SeesSphere(center, 0.5f * glm::length(mesh->BoundsSize()) * scale)) {
        ++_culled;
        return;
    }
    const GlMesh* gpu = _meshes.Get(mesh);
    if (!gpu) return;
    const auto material = renderer->DrawMaterial(0);
    // The inverse transpose keeps normals at right angles to the surface under uneven scaling. The
    // distance is taken to the middle of the bounds, as an object's origin may lie far from its
    // mesh.
    DrawItem item{gpu, model, glm::transpose(glm::inverse(glm::mat3(model))), MaterialColor(material.get()),
                  glm::length(center - cameraPosition)};
    // An item goes into one list and the first match wins: water, then points whatever their
    // alpha, then lines and colours with alpha below 0.999, then opaque.
    if (gpu->Topology() == MeshTopology::Triangles && material && material->Shader() == "Water") {
        auto value = [&](const char* name, float fallback) {
            return material->HasProperty(name) ? material->GetFloat(name) : fallback;
        };
        const glm::vec3 half = mesh->BoundsSize() * 0.5f;
        // Values the material lacks get defaults here; the deep colour falls back to 40% of the
        // surface colour. The last value is the half width in world units: a mesh 10 wide under an
        // x scale of 3 gives 5 × 3 = 15.
        WaterItem water{item,
                        material->HasProperty("_DeepColor") ? glm::vec3(material->GetColor("_DeepColor"))
                                                            : glm::vec3(item.color) * 0.4f,
                        {value("_WaveScale", 0.3f), value("_WaveSpeed", 0.6f)},
                        glm::clamp(value("_Glossiness", 0.8f), 0.0f, 1.0f),
                        {half.x, half.z},
                        half.x * glm::length(glm::vec3(model[0]))};
        _waterItems.push_back(water);
    } else if (gpu->Topology() == MeshTopology::Points) _points.push_back(item);
    // Lines are few (debug shapes); they go with the one-by-one draws.
    else if (item.color.a < 0.999f || gpu->Topology() == MeshTopology::Lines) _transparent.push_back(item);
    else _opaque.push_back(item);

    const float blob = material ? material->GetFloat("_BlobShadow") : 0.0f;
    if (blob > 0.0f || _casting) {
        // World bounds of the mesh box: the disc lies at its lowest point, as wide as its
        // footprint times the material's factor.
        glm::vec3 lo(1e30f), hi(-1e30f);
        const glm::vec3 mn = mesh->BoundsMin(), mx = mesh->BoundsMax();
        // The three bits of c pick low or high on x, y and z: c = 5 is high x, low y, high z. All
        // eight corners are needed, since a rotation can make any of them the outermost.
        for (int c = 0; c < 8; ++c) {
            const glm::vec3 corner((c & 1) ? mx.x : mn.x, (c & 2) ? mx.y : mn.y, (c & 4) ? mx.z : mn.z);
            const glm::vec3 w = glm::vec3(model * glm::vec4(corner, 1.0f));
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
        if (_casting) {
            // Grows the box of the body being walked; Collect makes the disc from it once the
            // children are done.
            _casterLo = glm::min(_casterLo, lo);
            _casterHi = glm::max(_casterHi, hi);
        }
    }
    // A disc of the mesh's own, added besides the one its body may cast. A footprint of 2 by 3
    // with a factor of 1.5 gives 3 by 4.5.
    if (blob > 0.0f) {
        glm::vec3 lo(1e30f), hi(-1e30f);
        const glm::vec3 mn = mesh->BoundsMin(), mx = mesh->BoundsMax();
        for (int c = 0; c < 8; ++c) {
            const glm::vec3 corner((c & 1) ? mx.x : mn.x, (c & 2) ? mx.y : mn.y, (c & 4) ? mx.z : mn.z);
            const glm::vec3 w = glm::vec3(model * glm::vec4(corner, 1.0f));
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
        _shadowItems.push_back({glm::vec3((lo.x + hi.x) * 0.5f, lo.y + kShadowLift, (lo.z + hi.z) * 0.5f),
                                glm::vec2(hi.x - lo.x, hi.z - lo.z) * blob});
    }
}

// Adds the system's particles without a frustum test. World-space particles are used as they
// stand; others follow the object's transform, with their size scaled by the length of its x axis.
void GlRenderer::CollectParticles(const GameObject& object) {
    const auto* system = object.GetComponent<ParticleSystem>();
    if (!system || !system->Enabled() || system->ParticleCount() == 0) return;
    const bool world = system->WorldSpace();
    const glm::mat4 model = MotionInterpolation::Main().RenderMatrix(object.GetTransform());
    const float scale = world ? 1.0f : glm::length(glm::vec3(model[0]));
    for (const Particle& p : system->Particles()) {
        const glm::vec3 at = world ? p.position : glm::vec3(model * glm::vec4(p.position, 1.0f));
        _particleItems.push_back({at, p.size * scale, p.color});
    }
}

void GlRenderer::RenderFrame() { RenderFrame({Screen::Width(), Screen::Height()}); }

// Draws one whole frame into the window's framebuffer. The steps after the 3D scene run with or
// without a camera, so menus and the console still show over a plain background.
void GlRenderer::RenderFrame(glm::ivec2 size) {
    const Camera* camera = Camera::Main();
    ClearLists();
    if (!camera) {
        // Logged once per stretch without a camera, as the flag falls back when one returns. A
        // backdrop colour in the settings means a missing camera is expected.
        if (!_warnedNoCamera && !_settings.backdrop)
            Log::Warning("@GlRenderer->RenderFrame no enabled Camera; clearing to black");
        _warnedNoCamera = true;
        const glm::vec4 clear = _settings.backdrop.value_or(glm::vec4(0, 0, 0, 1));
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, size.x, size.y);
        glClearColor(clear.r, clear.g, clear.b, clear.a);
        // glClear obeys the depth mask, so with writing off the depth buffer would keep its old
        // contents.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        _stats = {};
    } else {
        _warnedNoCamera = false;
        View view = MakeView(*camera, size);
        const auto skybox = RenderSettings::Skybox();
        if (skybox) {
            std::string problem;
            view.sky = SkyGradient::FromMaterial(skybox.get(), glm::vec3(view.clear), &problem);
            // A skybox that cannot be read leaves the sky undrawn, and the clear colour then
            // serves as background and fog.
            view.drawSky = problem.empty();
            if (!problem.empty() && _skyChecked != skybox.get()) Log::Warning("@GlRenderer " + problem);
        }
        // Remembers the material last looked at, so that its problem is logged once and not each
        // frame.
        _skyChecked = skybox.get();
        const double cpuStart = ProcessStats::ThreadCpuSeconds();
        {
            FrameProfiler::Scope phase("scene walk");
            BeginCollect(view);
            auto& scenes = SceneManager::Main();
            auto visit = [&](const GameObject& root) { Collect(root, view.position); };
            // Both scenes go into the same lists and are sorted together, so it does not matter
            // which is walked first.
            DrawScene(scenes.ActiveScene(), visit);
            DrawScene(scenes.PersistentScene(), visit);
        }
        const double cpuCollected = ProcessStats::ThreadCpuSeconds();
        {
            FrameProfiler::Scope phase("draw submission");
            Draw(view, 0);
        }
        // Set after Draw, which starts by resetting _stats and would wipe them.
        _stats.collectCpuSeconds = cpuCollected - cpuStart;
        _stats.culled = _culled;
        _stats.drawCpuSeconds = ProcessStats::ThreadCpuSeconds() - cpuCollected;
    }
    if (_layer2D) DrawLayer2D(size);
    if (_overlay) {
        FrameProfiler::Scope phase("debug console");
        glViewport(0, 0, size.x, size.y);
        _overlay();
    }
    // Taken last, so that the picture includes the 2D layer and the overlay. The path is cleared
    // even if writing fails, so a bad path is tried once.
    if (!_pendingScreenshot.empty()) {
        SaveScreenshot(_pendingScreenshot, size);
        _pendingScreenshot.clear();
    }
    if (++_frames % kSweepEveryFrames == 0) _meshes.Sweep();
}

// Lets the layer fill its canvas, then draws it. Layout and drawing are timed apart: layout goes
// to layerCpuSeconds, while drawing is added to the scene's drawCpuSeconds, so this has to run
// after RenderFrame has set that.
void GlRenderer::DrawLayer2D(glm::ivec2 size) {
    const double cpuStart = ProcessStats::ThreadCpuSeconds();
    Canvas2D* canvas = nullptr;
    {
        FrameProfiler::Scope phase("UI layout");
        canvas = &_layer2D->Build2D(_pass2D, size);
    }
    const double cpuBuilt = ProcessStats::ThreadCpuSeconds();
    {
        FrameProfiler::Scope phase("draw submission");
        _pass2D.Draw(*canvas, size);
    }
    _stats.layerDrawCalls = _pass2D.DrawCalls();
    _stats.layerCpuSeconds = cpuBuilt - cpuStart;
    _stats.drawCpuSeconds += ProcessStats::ThreadCpuSeconds() - cpuBuilt;
}

// Draws one object with its children, seen by the given camera, and returns false without drawing
// if the target is not complete. It replaces the lists and _stats of the last frame, and leaves
// the window's framebuffer bound.
bool GlRenderer::RenderTree(const GameObject& root, const Camera& camera, GlRenderTarget& target, bool withSky) {
    if (!target.Valid()) return false;
    ClearLists();
    View view = MakeView(camera, target.Size());
    if (withSky) {
        view.sky = SkyGradient::FromMaterial(RenderSettings::Skybox().get(), glm::vec3(view.clear));
        view.drawSky = RenderSettings::Skybox() != nullptr;
    }
    BeginCollect(view);
    Collect(root, view.position);
    target.Bind();
    // Draw compares this number with 0 and never binds it; any other value would also keep the
    // target bound above.
    Draw(view, 0xFFFFFFFFu);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

// Draws the collected lists: opaque meshes, blades and sky first, then the blended shadows, water,
// see-through meshes and particles. Sorting is done inside a list, while the order between lists
// is fixed.
void GlRenderer::Draw(const View& view, unsigned framebuffer) {
    _stats = {};
    // A render target is already bound by its caller.
    if (framebuffer == 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, view.size.x, view.size.y);
    }
    // Distant meshes fade into the colour the sky shows at the horizon, so their edge disappears;
    // without a sky that is the clear colour.
    const glm::vec3 fog = view.drawSky ? view.sky.horizon * view.sky.exposure : glm::vec3(view.clear);
    glClearColor(view.clear.r, view.clear.g, view.clear.b, view.clear.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Near to far: hidden fragments fail the depth test before they are shaded, which is
    // most of the cost of a software renderer.
    std::sort(_opaque.begin(), _opaque.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
    // Far to near, because blending mixes a surface with what is already behind it.
    std::sort(_transparent.begin(), _transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

    const bool ortho = view.projectionScale == 0.0f;
    // Valid links the program on its first orthographic view. The check below passes only when
    // this has succeeded, so the locations are there when they are read.
    if (ortho && !_litInstancedOrthoU && _litInstancedOrtho.Valid())
        _litInstancedOrthoU = LitLocations(_litInstancedOrtho);
    const GlProgram& solid = ortho ? _litInstancedOrtho : _litInstanced;
    if (solid.Valid() && !_opaque.empty()) {
        UseWithFrameUniforms(solid, ortho ? *_litInstancedOrthoU : _litInstancedU, view, fog);
        // Solid meshes hide their own back faces; skipping them halves the triangles the
        // rasteriser sets up. Blades and see-through meshes stay two-sided.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // The camera keeps +x on the right while looking down +z, a mirror of GL's eye space,
        // so outward faces arrive clockwise.
        glFrontFace(view.mirrored ? GL_CW : GL_CCW);
        DrawOpaqueInstanced(view);
        glDisable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
    }
    if (!_points.empty() && _blade.Valid()) {
        if (!_bladeU) _bladeU = LitLocations(_blade);
        UseWithFrameUniforms(_blade, *_bladeU, view, fog);
        DrawLit(view, _blade, *_bladeU, _points);
    }
    // The sky only where nothing opaque stands.
    if (view.drawSky) DrawSky(view);
    glEnable(GL_BLEND);
    // Alpha has its own factors, so that it adds up as coverage: 0.5 drawn over 0 leaves 0.5,
    // where the colour factors would leave 0.25. A target whose texture is drawn later depends on
    // that.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are hidden by solid ones but do not hide each other.
    glDepthMask(GL_FALSE);
    if (QualitySettings::Shadows()) DrawShadows(view);
    DrawWater(view, fog);
    if (!_transparent.empty() && _lit.Valid()) {
        if (!_litU) _litU = LitLocations(_lit);
        UseWithFrameUniforms(_lit, *_litU, view, fog);
        DrawLit(view, _lit, *_litU, _transparent);
    }
    DrawParticles(view);
    // Writing goes back on for whatever draws next.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Makes the program current and sets what stays the same for a whole view. The model, normal
// matrix and colour are left to the caller, per item or per instance.
void GlRenderer::UseWithFrameUniforms(const GlProgram& program, const LitUniforms& u, const View& view,
                                      const glm::vec3& fog) const {
    program.Use();
    GlProgram::Set(u.viewProj, view.viewProj);
    GlProgram::Set(u.cameraPos, view.position);
    GlProgram::Set(u.cameraRight, view.right);
    GlProgram::Set(u.pixelRay, view.pixelRay);
    // The setting points the way the light travels and the shader gets the way back to it: (0, -1,
    // 0) is sent as (0, 1, 0).
    GlProgram::Set(u.lightDir, -_settings.lightDirection);
    GlProgram::Set(u.lightColor, _settings.lightColor);
    GlProgram::Set(u.ambient, _settings.ambient);
    GlProgram::Set(u.fogColor, fog);
    // Folded here, so that no pixel divides.
    const float fogScale = 1.0f / std::max(_settings.fogEnd - _settings.fogStart, 0.001f);
    // The shader can get the fog amount as distance × x + y. From 50 to 250 these are 0.005 and
    // -0.25, so 150 gives 0.5. The lower limit of 0.001 avoids a division by zero when start and
    // end are equal.
    GlProgram::Set(u.fog, glm::vec2(fogScale, -_settings.fogStart * fogScale));
}

// Runs after the solid draws, so that the depth test drops the covered sky. It leaves depth
// writing off, as the blended draws after it need.
void GlRenderer::DrawSky(const View& view) {
    if (!_sky.Valid()) return;
    // Depth-tested without writing: it sits just before the far plane.
    glDepthMask(GL_FALSE);
    _sky.Use();
    GlProgram::Set(_sky.Uniform("uInvViewProj"), view.invViewProj);
    GlProgram::Set(_sky.Uniform("uSkyTop"), view.sky.top);
    GlProgram::Set(_sky.Uniform("uSkyHorizon"), view.sky.horizon);
    GlProgram::Set(_sky.Uniform("uSkyGround"), view.sky.ground);
    GlProgram::Set(_sky.Uniform("uExposure"), view.sky.exposure);
    GlProgram::Set(_sky.Uniform("uExponent"), view.sky.exponent);
    glBindVertexArray(_emptyVao);
    // No buffer feeds this draw; the vertex shader has to work out the grid's positions by itself.
    glDrawArrays(GL_TRIANGLES, 0, shaders::kSkyGridVertices);
    ++_stats.drawCalls;
}

// One draw per item, in list order, with the program already in use and its frame uniforms set. A
// mesh is bound only when it differs from the one before, so runs of the same mesh save binds.
void GlRenderer::DrawLit(const View& /*view*/, const GlProgram& /*program*/, const LitUniforms& u,
                         const std::vector<DrawItem>& items) {
    const GlMesh* bound = nullptr;
    for (const DrawItem& item : items) {
        if (item.mesh != bound) {
            item.mesh->Bind();
            bound = item.mesh;
        }
        GlProgram::Set(u.model, item.model);
        GlProgram::Set(u.normalMatrix, item.normalMatrix);
        GlProgram::Set(u.color, item.color);
        item.mesh->DrawBound();
        ++_stats.drawCalls;
        ++(item.mesh->Topology() == MeshTopology::Points ? _stats.blades : _stats.meshes);
    }
}

void GlRenderer::DrawOpaqueInstanced(const View& /*view*/) {
    // _opaque is sorted nearest first. A group of one mesh and colour takes the place of its
    // nearest member, and its members keep their order.
    _groups.clear();
    _groupOf.clear();
    _groupOf.reserve(_opaque.size());
    // First pass: find or open the group of each item and count its members. For the meshes A, B,
    // A the groups are A with 2 and B with 1, and _groupOf holds 0, 1, 0.
    for (uint32_t i = 0; i < _opaque.size(); ++i) {
        const DrawItem& item = _opaque[i];
        size_t g = _groups.size();
        // One mesh can have several groups, one per colour, so all entries under the mesh are
        // compared. Colours must match exactly.
        auto range = _groupsByMesh.equal_range(item.mesh);
        for (auto it = range.first; it != range.second; ++it)
            if (_groups[it->second].color == item.color) {
                g = it->second;
                break;
            }
        if (g == _groups.size()) {
            _groups.push_back({item.mesh, item.color, 0, 0});
            _groupsByMesh.emplace(item.mesh, g);
        }
        ++_groups[g].count;
        _groupOf.push_back(static_cast<uint32_t>(g));
    }
    _groupsByMesh.clear();
    uint32_t offset = 0;
    // Turns the counts into start positions, here 0 for A and 2 for B. The count goes back to zero
    // because the next loop uses it as a write position and so restores it.
    for (auto& g : _groups) {
        g.first = offset;
        offset += g.count;
        g.count = 0;
    }
    _instanceData.resize(_opaque.size());
    for (uint32_t i = 0; i < _opaque.size(); ++i) {
        Group& g = _groups[_groupOf[i]];
        // The members of a group end up side by side: A, A, B.
        _instanceData[g.first + g.count++] = {_opaque[i].model, _opaque[i].normalMatrix, _opaque[i].color};
    }

    glBindBuffer(GL_ARRAY_BUFFER, _meshInstances);
    const size_t bytes = _instanceData.size() * sizeof(MeshInstance);
    if (bytes > _meshInstanceCapacity) {
        // At least doubles, so that a slowly growing scene does not reallocate each frame: from
        // 1000 bytes, a need of 1200 gives 2000 and a need of 5000 gives 5000.
        _meshInstanceCapacity = std::max(bytes, _meshInstanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_meshInstanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _instanceData.data());

    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    for (const Group& g : _groups) {
        g.mesh->Bind();
        // glVertexAttribPointer records the buffer bound at that moment, so the instance buffer
        // has to be bound again after the mesh's Bind.
        glBindBuffer(GL_ARRAY_BUFFER, _meshInstances);
        auto attrib = [&](GLuint location, GLint size, size_t offset) {
            glEnableVertexAttribArray(location);
            // The group's start is put into the offset, because GL 3.3 has no instanced draw with
            // a base instance. That is why the pointers are set again for each group.
            glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(g.first * sizeof(MeshInstance) + offset));
            glVertexAttribDivisor(location, 1);
        };
        // An attribute holds at most four floats, so a matrix takes one location per column: 5 to
        // 8 for the model and 9 to 11 for the normal matrix.
        for (GLuint c = 0; c < 4; ++c)
            attrib(5 + c, 4, offsetof(MeshInstance, model) + c * sizeof(glm::vec4));
        for (GLuint c = 0; c < 3; ++c)
            attrib(9 + c, 3, offsetof(MeshInstance, normalMatrix) + c * sizeof(glm::vec3));
        attrib(12, 4, offsetof(MeshInstance, color));
        g.mesh->DrawInstancedBound(static_cast<int>(g.count));
        ++_stats.drawCalls;
        _stats.meshes += static_cast<int>(g.count);
    }
}

// Draws one stretched ground square per disc. They are blended without depth writing, so
// overlapping discs darken each other.
void GlRenderer::DrawShadows(const View& view) {
    if (!_shadow.Valid() || _shadowItems.empty()) return;
    _shadow.Use();
    GlProgram::Set(_shadow.Uniform("uViewProj"), view.viewProj);
    GlProgram::Set(_shadow.Uniform("uStrength"), _settings.shadowStrength);
    GlProgram::Set(_shadow.Uniform("uCameraPos"), view.position);
    const int model = _shadow.Uniform("uModel");
    glBindVertexArray(_shadowVao);
    for (const ShadowItem& s : _shadowItems) {
        glm::mat4 m(1.0f);
        // The disc's second size runs along the world's z axis, so it goes into the third column;
        // the square is flat and needs no y scale.
        m[0][0] = s.size.x;
        m[2][2] = s.size.y;
        m[3] = glm::vec4(s.center, 1.0f);
        GlProgram::Set(model, m);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        ++_stats.drawCalls;
    }
    _stats.shadows = static_cast<int>(_shadowItems.size());
}

// Draws water far to near, one draw per surface. The time wraps at 3600 seconds to keep the float
// fine: below that its steps are at most 0.00024 s, while at 100000 s they would be 0.0078 s.
void GlRenderer::DrawWater(const View& view, const glm::vec3& fog) {
    if (_waterItems.empty() || !_water.Valid()) return;
    std::sort(_waterItems.begin(), _waterItems.end(),
              [](const WaterItem& a, const WaterItem& b) { return a.item.distance > b.item.distance; });
    if (!_waterU) _waterU = LitLocations(_water);
    UseWithFrameUniforms(_water, *_waterU, view, fog);
    // Game time, so that a paused race holds its waves and a screenshot is the same each time.
    GlProgram::Set(_water.Uniform("uTime"), static_cast<float>(std::fmod(Clock::Main().Time(), 3600.0)));
    // Locations are looked up once before the loop, since finding one by name costs more than
    // setting it.
    const int model = _waterU->model, color = _waterU->color, deep = _water.Uniform("uDeepColor");
    const int wave = _water.Uniform("uWave"), gloss = _water.Uniform("uGloss");
    const int meshHalf = _water.Uniform("uMeshHalf"), sideHalf = _water.Uniform("uSideHalf");
    for (const WaterItem& w : _waterItems) {
        w.item.mesh->Bind();
        GlProgram::Set(model, w.item.model);
        GlProgram::Set(color, w.item.color);
        GlProgram::Set(deep, w.deep);
        GlProgram::Set(wave, w.wave);
        GlProgram::Set(gloss, w.gloss);
        GlProgram::Set(meshHalf, w.meshHalf);
        GlProgram::Set(sideHalf, w.sideHalf);
        w.item.mesh->DrawBound();
        ++_stats.drawCalls;
        ++_stats.meshes;
    }
}

// Draws all particles in one instanced call, in the order they were collected. The camera's right
// and up axes go to the shader so that the quads can face the viewer.
void GlRenderer::DrawParticles(const View& view) {
    if (_particleItems.empty() || !_particle.Valid()) return;
    _particle.Use();
    GlProgram::Set(_particle.Uniform("uViewProj"), view.viewProj);
    GlProgram::Set(_particle.Uniform("uCameraRight"), view.right);
    GlProgram::Set(_particle.Uniform("uCameraUp"), view.up);
    glBindVertexArray(_particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, _particleInstances);
    const size_t bytes = _particleItems.size() * sizeof(ParticleInstance);
    // Storage grows as for the mesh instances and is never shrunk; a smaller batch fills just the
    // front of it.
    if (bytes > _particleCapacity) {
        _particleCapacity = std::max(bytes, _particleCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_particleCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _particleItems.data());
    glDrawArraysInstanced(GL_TRIANGLES, 0, kParticleVertices, static_cast<GLsizei>(_particleItems.size()));
    ++_stats.drawCalls;
    _stats.particles = static_cast<int>(_particleItems.size());
}

// Reads the back buffer, so it has to run before the buffers are swapped; after a swap its
// contents are undefined.
std::vector<uint8_t> GlRenderer::ReadScreen(glm::ivec2 size) const {
    size = glm::max(size, glm::ivec2(1));
    std::vector<uint8_t> pixels(static_cast<size_t>(size.x) * size.y * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    PngFile::FlipRows(pixels, size.x, size.y);
    return pixels;
}

// Success is logged here; a failure is only returned to the caller.
bool GlRenderer::SaveScreenshot(const std::string& path, glm::ivec2 size) const {
    const bool ok = PngFile::Write(path, size.x, size.y, ReadScreen(size));
    if (ok) Log::Info(fmt::format("@GlRenderer->SaveScreenshot {} ({}x{})", path, size.x, size.y));
    return ok;
}

} // namespace eng
