// Renders small scenes through the real GL path (Mesa's software GL under Xvfb) and checks
// the pixels that come out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include <stb_image.h>

#include "engine/core/Clock.h"
#include "engine/core/Dispatcher.h"
#include "engine/loop/FrameLoop.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Layer2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlProgramCache.h"
#include "engine/render/gl/PngFile.h"
#include "engine/render/gl/GlRenderTarget.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using eng::GameObject;

struct Rgba {
    int r, g, b, a;
};

// Row 0 is the first row in the buffer, with four bytes to a pixel, so (45, 1) in a picture 90
// wide starts at byte (90 + 45) * 4 = 540. The width has to be the picture's own, and x and y have
// to lie inside it, as nothing is checked here.
Rgba PixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// The last argument makes stb_image hand out four channels whatever the file holds, which is what
// PixelAt counts on; n only takes the file's own channel count. A file that can't be loaded gives
// an empty vector, so callers assert the size before they look at pixels.
std::vector<uint8_t> ReadPng(const std::string& path, int& w, int& h) {
    int n = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) return {};
    // Copied out first, because the buffer belongs to stb_image and is freed on the next line.
    std::vector<uint8_t> rgba(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return rgba;
}

// Over the top third: a green square on the left, the blue texture "UI/blue" on the right,
// and a red strip across the middle clipped to its left half.
struct Overlay final : eng::Layer2D {
    // Build2D returns a reference to this, so the layer has to stay alive for as long as the
    // renderer may draw it.
    eng::Canvas2D canvas;
    eng::Canvas2D& Build2D(eng::Pass2D& pass, glm::ivec2 screen) override {
        canvas.Clear();
        // A third of the height: on a screen of 160 the squares end at 53.3 and the strip runs
        // from 21.3 to 32.
        const float w = static_cast<float>(screen.x), h = static_cast<float>(screen.y) / 3;
        Quad({0, 0, w / 2, h}, {0, 255, 0}, 3.0f, 0);
        Quad({w / 2, 0, w / 2, h}, {255, 255, 255}, 0.0f, pass.Texture("UI/blue"));
        // Comes last so that it lies over both squares.
        Quad({0, h * 0.4f, w, h * 0.2f}, {255, 0, 0}, 3.0f, 0);
        // The clip goes on the batch the strip's Quad call has just added, so it must follow that
        // call directly. The strip itself is as wide as the screen; the clip alone ends it at half
        // the width.
        canvas.batches.back().clipped = true;
        canvas.batches.back().clip = {0, 0, w / 2, h};
        return canvas;
    }
    // Adds one rectangle, given as x, y, width and height, as a batch of its own. Corners go left
    // top, right top, right bottom, left bottom, and u and v run from 0 to 1 along with them.
    void Quad(glm::vec4 r, glm::u8vec3 c, float mode, uint32_t texture) {
        // Indices count from the start of the whole canvas, so each quad shifts its own by the
        // vertices already there: the second one has base 4 and uses 4, 5, 6, 4, 6, 7.
        const auto base = static_cast<uint32_t>(canvas.vertices.size());
        for (int i = 0; i < 4; ++i) {
            eng::Vertex2D v{};
            v.x = r.x + (i == 1 || i == 2 ? r.z : 0), v.y = r.y + (i >= 2 ? r.w : 0);
            v.u = i == 1 || i == 2 ? 1.0f : 0.0f, v.v = i >= 2 ? 1.0f : 0.0f;
            v.r = c.r, v.g = c.g, v.b = c.b, v.a = 255;
            v.mode = mode;
            canvas.vertices.push_back(v);
        }
        // Has to come before the indices are added, as first is the index count up to here: 0, 6,
        // 12 for the three quads.
        canvas.batches.push_back({.texture = texture, .first = canvas.indices.size(), .count = 6});
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) canvas.indices.push_back(base + i);
    }
};

// Gives each test a window and a renderer of its own, and helpers that build small scenes. The
// scene, the skybox and the dispatcher are global, so what a test puts there is cleared again in
// TearDown.
struct GlRendererDisplayTest : ::testing::Test {
    static constexpr int kWidth = 90;
    static constexpr int kHeight = 160;

    std::unique_ptr<eng::SdlPlatform> platform;
    std::unique_ptr<eng::GlRenderer> renderer;

    void SetUp() override {
        // Skipping here keeps the test body from running, but TearDown still runs, with both
        // pointers null.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
        eng::WindowSettings settings;
        settings.size = {kWidth, kHeight};
        settings.resizable = false;
        platform = eng::SdlPlatform::Open(settings);
        ASSERT_NE(platform, nullptr);
        // Comes after the window, since GL calls need the context that goes with it.
        renderer = std::make_unique<eng::GlRenderer>();
        ASSERT_TRUE(renderer->Ready());
    }
    // Empties the global state while the renderer is still there, then lets the renderer go before
    // the platform, so that GL objects are released while their context exists.
    void TearDown() override {
        eng::SceneManager::Main().UnloadAll();
        eng::Dispatcher::Main().Clear();
        eng::RenderSettings::SetSkybox(nullptr);
        renderer.reset();
        platform.reset();
        eng::Screen::Reset();
    }
    // Pixel positions are worked out from this and not from kWidth and kHeight, because a drawable
    // can differ from the window size asked for.
    glm::ivec2 Size() const { return platform->DrawableSize(); }

    // Builds an object with a primitive mesh and a Lit material of one colour. Without a parent it
    // becomes a root of the scene, where a test can find it again by name.
    static GameObject* Thing(const char* name, const char* kind, glm::vec3 size, glm::vec4 color,
                             GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->AddComponent<eng::MeshFilter>()->SetPrimitive(kind, size);
        auto material = std::make_shared<eng::Material>("Material/test/" + std::string(name), "Lit");
        material->SetColor("_Color", color);
        go->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(material);
        return go;
    }
    // Sky gradient, a red box on a grey plane, seen from behind and above.
    // A blue sky and a camera behind and above the origin, looking down the track.
    static std::shared_ptr<eng::Material> SkyAndCamera() {
        // Returned at the end so that a caller can add to it: SkyBoxAndPlane sets the ground
        // colour on it, the water test leaves that out.
        auto sky = std::make_shared<eng::Material>("Skybox/Test", "Skybox/Procedural");
        sky->SetColor("_SkyTint", {0.1f, 0.3f, 1.0f, 1});
        sky->SetColor("_HorizonColor", {0.7f, 0.8f, 1.0f, 1});
        eng::RenderSettings::SetSkybox(sky);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->AddComponent<eng::Camera>()->SetFieldOfView(60.0f);
        cam->GetTransform().SetPosition({0, 3, -8});
        // From height 3 and 8 units back, 14 degrees down brings the line of sight to 3 - 8 *
        // tan(14°), about 1, above the origin. That is the centre of the box in SkyBoxAndPlane, so
        // the box covers the middle pixel.
        cam->GetTransform().SetRotation(eng::Transform::Euler({14, 0, 0}));
        return sky;
    }

    static void SkyBoxAndPlane() {
        SkyAndCamera()->SetColor("_GroundColor", {0.3f, 0.3f, 0.3f, 1});
        Thing("Ground", "plane", {40, 0, 40}, {0.5f, 0.5f, 0.5f, 1});
        GameObject* box = Thing("Box", "box", {2, 2, 2}, {1, 0, 0, 1});
        // Half its height of 2, so the box stands on the plane.
        box->GetTransform().SetPosition({0, 1, 0});
        // Only the box asks for a blob shadow, hence the single shadow in the first test's count.
        box->GetComponent<eng::MeshRenderer>()->GetMaterial()->SetFloat("_BlobShadow", 1.5f);
    }
};

TEST_F(GlRendererDisplayTest, SkyBoxOnAPlaneToPngWithSkyAboveAndTheBoxInTheMiddle) {
    SkyBoxAndPlane();
    renderer->RenderFrame(Size());
    // The plane and the box; the sky isn't counted as a mesh.
    EXPECT_EQ(renderer->LastStats().meshes, 2);
    EXPECT_EQ(renderer->LastStats().shadows, 1);

    test::TempDir dir;
    const std::string path = (dir.Path() / "frame.png").string();
    ASSERT_TRUE(renderer->SaveScreenshot(path, Size()));
    int w = 0, h = 0;
    const auto png = ReadPng(path, w, h);
    // Fatal on purpose: the pixel reads below index by w and h and would run past the data if the
    // file had not loaded.
    ASSERT_EQ(w, Size().x);
    ASSERT_EQ(h, Size().y);

    // Row 1 of a PNG is next to the top edge. The sky there should lean to the tint (0.1, 0.3,
    // 1.0), whose red is much lower than the horizon's 0.7.
    const Rgba top = PixelAt(png, w, w / 2, 1);
    EXPECT_GT(top.b, 220) << "sky at the top";
    EXPECT_LT(top.r, 170);
    EXPECT_GT(top.b - top.r, 60);
    const Rgba middle = PixelAt(png, w, w / 2, h / 2);
    EXPECT_GT(middle.r, 110) << "red box in the middle";
    EXPECT_LT(middle.g, 40);
    EXPECT_LT(middle.b, 40);
    const Rgba ground = PixelAt(png, w, 2, h - 2);
    EXPECT_NEAR(ground.r, ground.g, 4) << "grey plane at the bottom";
    EXPECT_NEAR(ground.g, ground.b, 12); // fog tints it a little towards the horizon
    EXPECT_GT(ground.r, 40);
    // The blob shadow darkens the plane right in front of the box.
    const glm::vec3 shadowSpot = eng::Camera::Main()->WorldToViewportPoint({0, 0, -1.1f}, float(w) / h);
    // Viewport y grows upwards and PNG rows grow downwards, hence 1 - y. The spot is 0.1 in front
    // of the box, whose near face is at z = -1.
    const Rgba shade = PixelAt(png, w, int(shadowSpot.x * w), int((1.0f - shadowSpot.y) * h));
    // Compared with open ground at the same distance, so the fog is the same on both.
    const glm::vec3 openSpot = eng::Camera::Main()->WorldToViewportPoint({4.0f, 0, -1.1f}, float(w) / h);
    const Rgba open = PixelAt(png, w, int(openSpot.x * w), int((1.0f - openSpot.y) * h));
    EXPECT_LT(shade.g, open.g - 10);
}

TEST_F(GlRendererDisplayTest, RenderTreeDrawsOnlyThatTreeIntoTheTarget) {
    SkyBoxAndPlane(); // the scene around must not leak into the picture
    GameObject* holder = GameObject::Create("Previews");
    holder->SetActive(false); // hidden in the scene, still drawn into its picture
    GameObject* preview = Thing("Preview", "sphere", {1, 1, 1}, {0, 1, 0, 1}, holder);
    // Far from the box and the plane, with the camera 3 units in front of it.
    preview->GetTransform().SetPosition({100, 0, 0});
    GameObject* camObject = GameObject::Create("Preview Camera", holder);
    auto* cam = camObject->AddComponent<eng::Camera>();
    // Alpha 0 here is what the corner pixel is checked for at the end.
    cam->SetBackgroundColor({0, 0, 0, 0});
    camObject->GetTransform().SetPosition({100, 0, -3});

    eng::GlRenderTarget target(32, 32);
    ASSERT_TRUE(target.Valid());
    ASSERT_TRUE(renderer->RenderTree(*preview, *cam, target));
    // The plane and the box would make it 3, so the count shows that they were left out as well as
    // the pixels do.
    EXPECT_EQ(renderer->LastStats().meshes, 1);
    const std::vector<uint8_t> pixels = target.ReadPixels();
    // The middle of a 32 by 32 picture, which the sphere covers whichever way up the rows come.
    const Rgba centre = PixelAt(pixels, 32, 16, 16);
    EXPECT_GT(centre.g, 110);
    EXPECT_LT(centre.r, 40);
    EXPECT_EQ(centre.a, 255);
    EXPECT_EQ(PixelAt(pixels, 32, 0, 0).a, 0) << "background stays transparent";
}

TEST_F(GlRendererDisplayTest, MeshesUploadOnceAndAgainOnlyWhenChanged) {
    SkyBoxAndPlane();
    renderer->RenderFrame(Size());
    const uint64_t first = renderer->MeshCache().Uploads();
    // One upload each for the plane and the box.
    EXPECT_EQ(first, 2u);
    renderer->RenderFrame(Size());
    EXPECT_EQ(renderer->MeshCache().Uploads(), first);

    // Primitives are shared, so a mesh to edit is one of the object's own.
    auto* filter = eng::SceneManager::Main().FindRoot("Box")->GetComponent<eng::MeshFilter>();
    // A copy is a different mesh to the cache although its contents are the same, so the next
    // frame uploads it: 2 becomes 3.
    auto mesh = std::make_shared<eng::Mesh>(*filter->GetMesh());
    filter->SetMesh(mesh);
    renderer->RenderFrame(Size());
    EXPECT_EQ(renderer->MeshCache().Uploads(), first + 1);
    renderer->RenderFrame(Size());
    EXPECT_EQ(renderer->MeshCache().Uploads(), first + 1);
    auto vertices = mesh->Vertices();
    for (auto& v : vertices) v *= 0.5f;
    auto indices = mesh->Indices();
    // Edits the mesh that is already in use. Two setters are called but the upload happens at the
    // next frame, so the count goes up by one, from 3 to 4.
    mesh->SetVertices(vertices);
    mesh->SetIndices(indices);
    renderer->RenderFrame(Size());
    EXPECT_EQ(renderer->MeshCache().Uploads(), first + 2);
}

TEST_F(GlRendererDisplayTest, PointMeshesDrawBladesAndParticlesDrawQuads) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->AddComponent<eng::Camera>()->SetBackgroundColor({0, 0, 0, 1});
    // At height 0.5 and looking along z, so the point (0, 0.5, 0) falls on the centre of the
    // screen.
    cam->GetTransform().SetPosition({0, 0.5f, -4});

    auto grass = std::make_shared<eng::Mesh>();
    std::vector<glm::vec3> points;
    std::vector<uint32_t> indices;
    for (int i = 0; i < 9; ++i) {
        // Nine points in a row from x = -2 to x = 2, half a unit apart.
        points.push_back({-2.0f + i * 0.5f, 0, 0});
        indices.push_back(static_cast<uint32_t>(i));
    }
    grass->SetVertices(points);
    grass->SetColors(std::vector<glm::vec4>(points.size(), {1, 1, 0, 1}));
    // For a point mesh the uv channel holds the blade's size: 0.4 wide and 1 high.
    grass->SetUv(std::vector<glm::vec2>(points.size(), {0.4f, 1.0f}));
    grass->SetIndices(indices, eng::MeshTopology::Points);
    GameObject* field = GameObject::Create("Grass");
    field->AddComponent<eng::MeshFilter>()->SetMesh(grass);
    field->AddComponent<eng::MeshRenderer>();

    renderer->RenderFrame(Size());
    // The nine points belong to one mesh and count as 1, so this is not the number of blades
    // standing in the picture.
    EXPECT_EQ(renderer->LastStats().blades, 1);
    std::vector<uint8_t> pixels = renderer->ReadScreen(Size());
    // Counts pixels with red and green but hardly any blue; the black background fails the first
    // two conditions.
    int yellow = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
        if (pixels[i] > 80 && pixels[i + 1] > 80 && pixels[i + 2] < 30) ++yellow;
    EXPECT_GT(yellow, 20) << "blades stand where the points are";

    eng::Destroy(field);
    eng::Dispatcher::Main().Clear();
    GameObject* fx = GameObject::Create("Sparks");
    fx->GetTransform().SetPosition({0, 0.5f, 0});
    auto* sparks = fx->AddComponent<eng::ParticleSystem>();
    sparks->SetStartColor({0, 1, 1, 1});
    sparks->SetStartSize(1.0f);
    // Without speed the particles stay at the emitter, straight ahead of the camera, and cover the
    // centre pixel read below.
    sparks->SetStartSpeed(0.0f);
    sparks->SetBursts({{0.0f, 5, 0.0f}});
    sparks->Play();
    // No frame loop runs in this test, so the system is moved on by hand before its particles can
    // be counted or drawn.
    sparks->Simulate(0.05f);
    ASSERT_GT(sparks->ParticleCount(), 0);
    renderer->RenderFrame(Size());
    // Compared with the system's own count, so that a particle left out of the drawing would show.
    EXPECT_EQ(renderer->LastStats().particles, sparks->ParticleCount());
    pixels = renderer->ReadScreen(Size());
    const Rgba centre = PixelAt(pixels, Size().x, Size().x / 2, Size().y / 2);
    EXPECT_GT(centre.g, 150);
    EXPECT_GT(centre.b, 150);
    EXPECT_LT(centre.r, 40);
}

TEST_F(GlRendererDisplayTest, ABrokenShaderIsLoggedByNameAndLeftInvalid) {
    // Has to be there before Build runs, as the message is logged during the call. It joins the
    // name passed to Build with the stage that failed.
    test::LogCapture log;
    eng::GlProgram program;
    EXPECT_FALSE(program.Build("broken", "void main() { gl_Position = nope; }", "out vec4 c; void main() { c = vec4(1); }"));
    EXPECT_FALSE(program.Valid());
    EXPECT_TRUE(log.Has("broken vertex shader", eng::LogLevel::Error));
}

TEST_F(GlRendererDisplayTest, WaterRipplesAsTimeGoesOnIsPalerFarAwayAndFoamsAtItsSides) {
    SkyAndCamera();
    Thing("Basin", "plane", {40, 0, 80}, {0.05f, 0.2f, 0.4f, 1})->GetTransform().SetPosition({0, -0.5f, 30});
    // 6 wide around x = 0, so the sides are at x = -3 and x = 3; 80 long around z = 30, so it
    // reaches from -10 to 70. The basin lies half a unit below.
    GameObject* pool = Thing("Pool", "plane", {6, 0, 80}, {0.2f, 0.6f, 0.9f, 0.8f});
    pool->GetTransform().SetPosition({0, 0, 30});
    auto water = pool->GetComponent<eng::MeshRenderer>()->GetMaterial();
    // Thing makes every material Lit, so the shader is switched afterwards.
    water->SetShader("Water");
    water->SetColor("_DeepColor", {0.05f, 0.25f, 0.55f, 1});
    water->SetFloat("_WaveScale", 0.5f);
    water->SetFloat("_WaveSpeed", 1.0f);

    // Time moves only when the test advances it, which makes the two frames differ by a known 1.5
    // seconds.
    auto clock = std::make_shared<eng::VirtualTimeSource>();
    eng::Clock::Main().SetSource(clock);
    // Puts the clock back in its destructor, so that later tests don't keep this test's time
    // however the body is left.
    struct Reset {
        ~Reset() { eng::Clock::Main().SetSource(nullptr); }
    } reset;
    // Takes a point in time, not a step: at 1.0 the call for 2.5 advances by 1.5, so calls have to
    // go forwards. BeginFrame comes between Advance and RenderFrame so that the frame is drawn
    // with the new time.
    auto frameAt = [&](double seconds) {
        clock->Advance(seconds - clock->Seconds());
        eng::Clock::Main().BeginFrame();
        renderer->RenderFrame(Size());
        return renderer->ReadScreen(Size());
    };
    const auto first = frameAt(1.0);
    EXPECT_EQ(renderer->LastStats().meshes, 2);
    const int w = Size().x, h = Size().y;
    // Finds the pixel that shows a point of the world. The camera never moves in this test, so the
    // same point lands on the same pixel in both frames.
    auto at = [&](const std::vector<uint8_t>& png, glm::vec3 world) {
        const glm::vec3 p = eng::Camera::Main()->WorldToViewportPoint(world, float(w) / h);
        return PixelAt(png, w, int(p.x * w), int((1.0f - p.y) * h));
    };
    const Rgba near = at(first, {0, 0, 0});
    EXPECT_GT(near.b, near.r + 60) << "blue water";
    // Facets tilt differently across the surface, and move with time.
    int differ = 0, moved = 0;
    const auto later = frameAt(2.5);
    // 32 steps along a line near the middle, away from the foam. Each compares a pixel with the
    // next spot in the same frame and with itself 1.5 seconds later; a change in blue of 3 or less
    // doesn't count.
    for (float z = -2.0f; z < 6.0f; z += 0.25f) {
        const Rgba a = at(first, {0.3f, 0, z}), b = at(first, {0.3f, 0, z + 0.25f}), c = at(later, {0.3f, 0, z});
        differ += std::abs(a.b - b.b) > 3 ? 1 : 0;
        moved += std::abs(a.b - c.b) > 3 ? 1 : 0;
    }
    EXPECT_GT(differ, 4) << "ripples, not one flat colour";
    EXPECT_GT(moved, 4) << "the ripples move";
    const Rgba far = at(first, {0, 0, 40});
    // Blue is high in near water already, so paleness is measured by red and green together.
    EXPECT_GT(far.r + far.g, near.r + near.g + 40) << "paler towards the horizon";
    // 0.05 inside the side at x = 3, and compared with open water at the same z so that distance
    // plays no part.
    const Rgba side = at(first, {2.95f, 0, 2});
    const Rgba middle = at(first, {0.5f, 0, 2});
    EXPECT_GT(side.r, middle.r + 40) << "foam along the side";
}

// Saved program binaries go to a folder of the test's own, forgotten when it ends.
struct SavedPrograms {
    static constexpr const char* kVertex = "uniform vec4 uOffset; void main() { gl_Position = uOffset; }";
    static constexpr const char* kFragment = "uniform vec4 uTint; out vec4 c; void main() { c = uTint; }";
    // Nothing here creates the subfolder, so saving the first program has to.
    SavedPrograms() { eng::GlProgramCache::SetDirectory(dir.Path() / "shaders"); }
    ~SavedPrograms() { eng::GlProgramCache::SetDirectory({}); }
    std::filesystem::path Folder() const { return dir.Path() / "shaders"; }
    // Made before the constructor body and destroyed after the destructor body, so the cache has
    // let go of the folder by the time this goes.
    test::TempDir dir;
};

TEST_F(GlRendererDisplayTest, ASavedProgramLinksWithoutCompilingAndABadFileIsCompiledAgain) {
    SavedPrograms saved;
    const char* vs = SavedPrograms::kVertex;
    const char* fs = SavedPrograms::kFragment;
    // Makes a new program each time, so FromCache speaks of that one build. Looking up uTint shows
    // that the program works, whether it was compiled or loaded.
    auto build = [&](const char* fragment) {
        auto program = std::make_unique<eng::GlProgram>();
        EXPECT_TRUE(program->Build("cached", vs, fragment));
        EXPECT_GE(program->Uniform("uTint"), 0);
        return program;
    };
    EXPECT_FALSE(build(fs)->FromCache());
    // The key is taken from both sources with their GL 3.3 header on, not from the bare bodies.
    const auto file = eng::GlProgramCache::FileFor(
        eng::GlProgramCache::Key(eng::ShaderSource::ForTarget(vs, eng::GlslTarget::Gl33),
                                 eng::ShaderSource::ForTarget(fs, eng::GlslTarget::Gl33)));
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(build(fs)->FromCache());
    // Other sources are another program, compiled and saved beside the first.
    EXPECT_FALSE(build("out vec4 c; uniform vec4 uTint; void main() { c = uTint * 0.5; }")->FromCache());
    // Both programs were built under the name "cached", so it is the source that keeps their files
    // apart.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(saved.Folder()), {}), 2);

    const auto size = std::filesystem::file_size(file);
    // Half a file, a stump of 3 bytes and an empty one. The types are spelled out because all
    // items of the list must match what file_size returns.
    for (const auto cut : {size / 2, uintmax_t{3}, uintmax_t{0}}) {
        std::filesystem::resize_file(file, cut);
        // New in each round, so a warning from the round before can't satisfy the check.
        test::LogCapture log;
        EXPECT_FALSE(build(fs)->FromCache()) << cut;
        EXPECT_TRUE(log.Has(file.string(), eng::LogLevel::Warning)) << cut;
        EXPECT_EQ(std::filesystem::file_size(file), size) << "saved again whole";
        // The round ends with a whole file again, which the next cut starts from.
        EXPECT_TRUE(build(fs)->FromCache()) << cut;
    }
}

TEST_F(GlRendererDisplayTest, AProgramLeftForFirstUseLinksWhenUsedAndCompilesWhenItsBinaryIsBad) {
    SavedPrograms saved;
    const char* vs = SavedPrograms::kVertex;
    const char* fs = SavedPrograms::kFragment;
    // Nothing saved yet: it builds at once, so that no shader compiles later on.
    eng::GlProgram first;
    ASSERT_TRUE(first.BuildOnFirstUse("later", vs, fs));
    EXPECT_FALSE(first.Deferred());
    EXPECT_NE(first.Id(), 0u);

    eng::GlProgram later;
    ASSERT_TRUE(later.BuildOnFirstUse("later", vs, fs));
    // Read before anything uses the program: once Uniform has returned a location, the program is
    // linked and no longer deferred.
    EXPECT_TRUE(later.Deferred());
    EXPECT_TRUE(later.Usable());
    EXPECT_GE(later.Uniform("uTint"), 0);
    EXPECT_FALSE(later.Deferred());
    EXPECT_TRUE(later.FromCache());

    const auto file = eng::GlProgramCache::FileFor(
        eng::GlProgramCache::Key(eng::ShaderSource::ForTarget(vs, eng::GlslTarget::Gl33),
                                 eng::ShaderSource::ForTarget(fs, eng::GlslTarget::Gl33)));
    eng::GlProgram broken;
    ASSERT_TRUE(broken.BuildOnFirstUse("later", vs, fs));
    EXPECT_TRUE(broken.Deferred());
    // Cut only after BuildOnFirstUse has accepted the file, so the damage comes to light at first
    // use. Valid then has to fall back on compiling, and the log must already be listening.
    std::filesystem::resize_file(file, 3);
    test::LogCapture log;
    EXPECT_TRUE(broken.Valid());
    EXPECT_FALSE(broken.FromCache());
    EXPECT_TRUE(log.Has(file.string(), eng::LogLevel::Warning));

    // Never saved, a shader that does not compile fails at once, as with Build.
    eng::GlProgram bad;
    EXPECT_FALSE(bad.BuildOnFirstUse("bad", vs, "out vec4 c; void main() { c = nope; }"));
    EXPECT_FALSE(bad.Usable());
}

TEST_F(GlRendererDisplayTest, TheLayer2DIsDrawnOverTheSceneAndTheScreenshotHoldsBoth) {
    test::TempDir dir;
    std::vector<uint8_t> blue;
    // Four opaque blue pixels, 16 bytes, as Write wants for 2 by 2.
    for (int i = 0; i < 4; ++i) blue.insert(blue.end(), {0, 0, 255, 255});
    std::filesystem::create_directories(dir.Path() / "UI");
    ASSERT_TRUE(eng::PngFile::Write((dir.Path() / "UI/blue.png").string(), 2, 2, blue));
    const auto package = eng::Resources::PackageRoot();
    // Makes "UI/blue" resolve to the file just written. The old root is put back before the next
    // ASSERT, since a failing one would leave the function with the temporary folder still set.
    eng::Resources::SetRoots(dir.Path());
    SkyBoxAndPlane();
    Overlay overlay;
    renderer->SetLayer2D(&overlay);
    const std::string path = (dir.Path() / "frame.png").string();
    // Asked for before the frame is drawn; RenderFrame then writes the file, with the layer
    // already in it.
    renderer->RequestScreenshot(path);
    renderer->RenderFrame(Size());
    // The overlay is a local and the renderer lives on until TearDown, so the renderer must not
    // keep a pointer to it.
    renderer->SetLayer2D(nullptr);
    eng::Resources::SetRoots(package);
    EXPECT_EQ(renderer->LastStats().meshes, 2);
    EXPECT_EQ(renderer->LastStats().layerDrawCalls, 3);

    int w = 0, h = 0;
    const auto png = ReadPng(path, w, h);
    ASSERT_EQ(w, Size().x);
    ASSERT_EQ(h, Size().y);
    auto near = [](Rgba p, int r, int g, int b) { return std::abs(p.r - r) < 8 && std::abs(p.g - g) < 8 && std::abs(p.b - b) < 8; };
    // On a 90 by 160 screen h / 12 is row 13, above the strip, and h / 6 below is row 26, inside
    // it. Columns 22 and 67 lie on either side of the clip edge at 45.
    EXPECT_TRUE(near(PixelAt(png, w, w / 4, h / 12), 0, 255, 0)) << "flat square";
    EXPECT_TRUE(near(PixelAt(png, w, 3 * w / 4, h / 12), 0, 0, 255)) << "textured square";
    EXPECT_TRUE(near(PixelAt(png, w, w / 4, h / 6), 255, 0, 0)) << "strip inside its clip";
    EXPECT_TRUE(near(PixelAt(png, w, 3 * w / 4, h / 6), 0, 0, 255)) << "strip cut off outside it";
    // Row 80 is below the layer, which ends at 53, so the scene shows there.
    const Rgba middle = PixelAt(png, w, w / 2, h / 2);
    EXPECT_GT(middle.r, 110) << "the scene's red box under the layer";
    EXPECT_LT(middle.g, 40);
}

// Each mode draws with its own program: one batch of mixed modes goes out as runs in its
// own order, so later quads still blend over earlier ones.
TEST_F(GlRendererDisplayTest, ABatchOfMixedModesKeepsItsOrderAcrossThePrograms) {
    // Borrows Overlay for its canvas and its Quad only; Overlay's own Build2D is never called.
    struct Mixed final : eng::Layer2D {
        Overlay quads;
        eng::Canvas2D& Build2D(eng::Pass2D&, glm::ivec2 screen) override {
            quads.canvas.Clear();
            const float w = static_cast<float>(screen.x), h = static_cast<float>(screen.y);
            quads.Quad({0, 0, w, h}, {255, 0, 0}, 3.0f, 0);            // flat red, whole screen
            quads.Quad({0, 0, w / 2, h}, {0, 0, 255}, 0.0f, 0);        // sprite (white texture) blue, left half
            quads.Quad({0, 0, w / 4, h}, {0, 255, 0}, 13.0f, 0);       // flat green, grayed, left quarter
            quads.Quad({3 * w / 4, 0, w / 4, h}, {0, 0, 255}, 0.0f, 0); // sprite again, right quarter
            // All in one batch.
            quads.canvas.batches = {{.first = 0, .count = quads.canvas.indices.size()}};
            // By now the four batches that Quad added have been replaced by one that spans all 24
            // indices.
            return quads.canvas;
        }
    } mixed;
    renderer->SetLayer2D(&mixed);
    renderer->RenderFrame(Size());
    renderer->SetLayer2D(nullptr);
    // The runs are flat, sprite, grayed flat, sprite. The two sprite quads can't be joined,
    // because the grayed one stands between them.
    EXPECT_EQ(renderer->LastStats().layerDrawCalls, 4);
    const auto pixels = renderer->ReadScreen(Size());
    const int w = Size().x, y = Size().y / 2;
    // Reads along the middle row. With a width of 90 the columns are 11, 33, 56 and 78, one in
    // each quarter of the screen.
    auto rgb = [&](int x) {
        const Rgba p = PixelAt(pixels, w, x, y);
        return std::vector<int>{p.r, p.g, p.b};
    };
    // Pure green counts for 0.587 of the brightness: 149.685, cut to 149. The tolerance of 2
    // leaves room for rounding up.
    const int gray = static_cast<int>(255 * 0.587f);
    const auto q = rgb(w / 8);
    EXPECT_NEAR(q[0], gray, 2) << "grayed green on top";
    EXPECT_NEAR(q[1], gray, 2);
    EXPECT_EQ(rgb(3 * w / 8), (std::vector<int>{0, 0, 255})) << "blue over the red";
    EXPECT_EQ(rgb(5 * w / 8), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(rgb(7 * w / 8), (std::vector<int>{0, 0, 255}));
}

TEST_F(GlRendererDisplayTest, ABackdropStandsInForTheSceneWithoutAWarning) {
    // The fixture's renderer goes first, so that two never exist at once on the same context.
    renderer.reset();
    eng::RendererSettings settings;
    settings.backdrop = glm::vec4(0.2f, 0.4f, 0.6f, 1.0f);
    renderer = std::make_unique<eng::GlRenderer>(settings);
    test::LogCapture log;
    renderer->RenderFrame(Size());
    EXPECT_EQ(log.CountAtLeast(eng::LogLevel::Warning), 0) << log.All();
    const Rgba p = PixelAt(renderer->ReadScreen(Size()), Size().x, 3, 3);
    // 0.2, 0.4 and 0.6 of 255. The scene has no camera, which without a backdrop would bring the
    // warning checked in the next test.
    EXPECT_NEAR(p.r, 51, 1);
    EXPECT_NEAR(p.g, 102, 1);
    EXPECT_NEAR(p.b, 153, 1);
}

TEST_F(GlRendererDisplayTest, NoCameraClearsToBlackAndWarnsOnce) {
    test::LogCapture log;
    renderer->RenderFrame(Size());
    // The second frame is what shows that the warning isn't repeated.
    renderer->RenderFrame(Size());
    EXPECT_EQ(log.Count("no enabled Camera", eng::LogLevel::Warning), 1);
    const auto pixels = renderer->ReadScreen(Size());
    EXPECT_EQ(PixelAt(pixels, Size().x, 3, 3).r, 0);
}

} // namespace
