// Renders a race-sized scene (about 200 meshes, a grass field, a particle effect) for N
// frames and prints frame-time percentiles, and whether a steady frame still uploads.
//   xvfb-run -a -s "-screen 0 1280x1400x24 -noreset" korvel_render_bench [frames] [--window WxH]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/SceneManager.h"

namespace {

using eng::GameObject;

constexpr int kSegments = 40;

// A blob of 0 leaves _BlobShadow unset on the material.
std::shared_ptr<eng::Material> Colour(const std::string& name, glm::vec4 color, float blob = 0.0f) {
    auto m = std::make_shared<eng::Material>("Material/bench/" + name, "Lit");
    m->SetColor("_Color", color);
    if (blob > 0.0f) m->SetFloat("_BlobShadow", blob);
    return m;
}

// Each call makes a separate object with its own mesh filter, while the material is shared with
// whatever else was given the same pointer.
void Add(const char* kind, glm::vec3 size, glm::vec3 at, const std::shared_ptr<eng::Material>& m) {
    GameObject* go = GameObject::Create(kind);
    go->GetTransform().SetPosition(at);
    go->AddComponent<eng::MeshFilter>()->SetPrimitive(kind, size, 8);
    go->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(m);
}

// A straight track of segments with hills, trees and four racers: 200 meshes.
void BuildScene() {
    auto sky = std::make_shared<eng::Material>("Skybox/Bench", "Skybox/Procedural");
    sky->SetColor("_SkyTint", {0.3f, 0.6f, 1.0f, 1});
    sky->SetColor("_HorizonColor", {0.8f, 0.9f, 1.0f, 1});
    sky->SetColor("_GroundColor", {0.4f, 0.4f, 0.4f, 1});
    eng::RenderSettings::SetSkybox(sky);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->AddComponent<eng::Camera>();
    cam->GetTransform().SetPosition({0, 6, -12});
    cam->GetTransform().SetRotation(eng::Transform::Euler({18, 0, 0}));

    auto road = Colour("road", {0.55f, 0.55f, 0.6f, 1});
    auto hill = Colour("hill", {0.4f, 0.75f, 0.35f, 1});
    auto tree = Colour("tree", {0.2f, 0.5f, 0.25f, 1}, 1.2f);
    // Four meshes per segment give 160 of the 200; the racers below add the rest.
    for (int i = 0; i < kSegments; ++i) {
        const float z = i * 10.0f;
        Add("box", {8, 1, 10}, {0, -0.5f, z}, road);
        Add("wedge", {6, 4, 10}, {-9, 1, z}, hill);
        Add("sphere", {2, 3, 2}, {7, 1.5f, z}, tree);
        Add("cylinder", {0.4f, 2, 0.4f}, {-6, 1, z + 5}, tree);
    }
    for (int r = 0; r < 4; ++r) {
        // Each racer is one box and nine cylinders, so four racers make 40 meshes. Only the box
        // gets a blob shadow value, since the cylinders reuse the road material.
        Add("box", {1, 1, 2}, {-3 + r * 2.0f, 0.5f, 2}, Colour("racer", {1, 0.2f * r, 0.1f, 1}, 1.0f));
        for (int part = 0; part < 9; ++part)
            Add("cylinder", {0.4f, 0.3f, 0.4f}, {-3 + r * 2.0f, 0.2f + part * 0.1f, 2.5f}, road);
    }

    auto grass = std::make_shared<eng::Mesh>();
    std::vector<glm::vec3> points;
    std::vector<uint32_t> indices;
    // 40 by 100 points, 0.2 apart, make 4000 blades from x = -4 to 3.8 and z = 20 to 39.8. The
    // indices simply count up, one per point.
    for (int x = 0; x < 40; ++x)
        for (int z = 0; z < 100; ++z) {
            points.push_back({-4 + x * 0.2f, 0, 20 + z * 0.2f});
            indices.push_back(static_cast<uint32_t>(indices.size()));
        }
    grass->SetVertices(points);
    grass->SetColors(std::vector<glm::vec4>(points.size(), {0.3f, 0.8f, 0.2f, 1}));
    grass->SetUv(std::vector<glm::vec2>(points.size(), {0.1f, 0.5f}));
    grass->SetIndices(indices, eng::MeshTopology::Points);
    GameObject* field = GameObject::Create("Grass");
    field->AddComponent<eng::MeshFilter>()->SetMesh(grass);
    field->AddComponent<eng::MeshRenderer>();

    GameObject* fx = GameObject::Create("Dust");
    fx->GetTransform().SetPosition({0, 0.5f, 4});
    auto* dust = fx->AddComponent<eng::ParticleSystem>();
    // At the 1/45 second step used in main, 200 per second is about 4.4 new particles a frame.
    dust->SetRateOverTime(200.0f);
    dust->Play();
}

// Picks the nearest rank from a sorted copy, leaving the caller's samples in frame order. With 300
// samples, p = 0.95 gives 0.95 * 299 + 0.5 = 284.55, so index 284; p = 1 gives 299, the maximum.
// The samples must not be empty, because size() - 1 would wrap; main runs at least one frame.
double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5));
    return v[i];
}

} // namespace

int main(int argc, char** argv) {
    int frames = 300;
    eng::WindowSettings settings;
    settings.size = {640, 1136};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--window" && i + 1 < argc) {
            // A size that does not parse leaves the default in place.
            if (auto size = eng::WindowSettings::ParseSize(argv[++i], "--window")) settings.size = *size;
        } else {
            // Anything else is taken as the frame count; text that is not a number becomes 0 and
            // is raised to 1.
            frames = std::max(1, std::atoi(argv[i]));
        }
    }
    auto platform = eng::SdlPlatform::Open(settings);
    if (!platform) return 1;
    {
        // The inner scope destroys the renderer before the platform, which was opened first.
        eng::GlRenderer renderer;
        BuildScene();
        const glm::ivec2 size = platform->DrawableSize();
        for (int i = 0; i < 10; ++i) { // warm-up: uploads and shader compiles
            // A fixed step, not elapsed time, so the particle simulation does not depend on how
            // fast the machine renders.
            eng::ParticleSystem::UpdateAll(1.0f / 45);
            renderer.RenderFrame(size);
            glFinish();
        }
        // Count after the warm-up, subtracted at the end: a printed 0 means the mesh cache
        // uploaded nothing during the measured frames.
        const uint64_t uploads = renderer.MeshCache().Uploads();
        std::vector<double> ms;
        ms.reserve(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            eng::ParticleSystem::UpdateAll(1.0f / 45);
            // The clock starts after the particle update, so simulation is left out of the frame
            // time.
            const auto start = std::chrono::steady_clock::now();
            renderer.RenderFrame(size);
            glFinish(); // the GPU's share belongs in the frame
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            // Presenting comes after the sample is taken, so any wait in the swap is not counted.
            platform->Present();
        }
        // These counts describe the last frame only, not an average over the run.
        const auto& s = renderer.LastStats();
        std::printf("render %dx%d, %d frames: %d meshes, %d blade fields, %d shadows, %d particles, %d draw calls\n",
                    size.x, size.y, frames, s.meshes, s.blades, s.shadows, s.particles, s.drawCalls);
        std::printf("frame ms  p50 %.3f  p95 %.3f  p99 %.3f  max %.3f\n", Percentile(ms, 0.50), Percentile(ms, 0.95),
                    Percentile(ms, 0.99), Percentile(ms, 1.0));
        std::printf("uploads in steady frames: %llu\n",
                    static_cast<unsigned long long>(renderer.MeshCache().Uploads() - uploads));
        // The scene is unloaded while the renderer still exists.
        eng::SceneManager::Main().UnloadAll();
    }
    return 0;
}
