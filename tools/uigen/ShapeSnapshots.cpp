// korvel-shape-snapshots OUTDIR: renders every vehicle template (and its skins) from the
// same three-quarter view into OUTDIR/<name>.png, for the shape pictures of the UI
// packages. Needs a display (Xvfb with Mesa is enough).
#include <cstdio>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/GlRenderTarget.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/PngFile.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/main/GameComponents.h"
#include "game/vehicles/PlayerControl.h"

// Builds a list of shots, then gives each one its own vehicle, camera and render target. The exit
// code is 2 without OUTDIR, 1 when the setup fails or a picture is missing, and 0 when the whole
// set was written.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: korvel-shape-snapshots OUTDIR\n");
        return 2;
    }
    const std::string out = argv[1];
    eng::Resources::SetRoots(KORVEL_ASSETS_DIR);
    RegisterGameComponents();
    eng::WindowSettings settings;
    // The window can be tiny because the pictures are drawn into a separate 192 × 192 target.
    settings.size = {64, 64};
    settings.resizable = false;
    // Opened before the renderer is constructed, as OpenGL calls need a current context. Being
    // declared first, it is also destroyed after the renderer.
    auto platform = eng::SdlPlatform::Open(settings);
    if (!platform) return 1;
    eng::GlRenderer renderer;
    if (!renderer.Ready()) return 1;
    // Picture name, then template file under Prefabs/Players/. The two can differ by more than
    // case: "canoe" is drawn from BoatN.
    const std::vector<std::pair<std::string, std::string>> shapes = {
        {"boat", "Boat"}, {"car", "Car"}, {"plane", "Plane"}, {"player", "Player"}, {"bike", "Bike"},
        {"wing", "Wing"}, {"zuandiji", "Zuandiji"}, {"snowmobile", "Snowmobile"}, {"canoe", "BoatN"},
        {"sandcar", "Sandcar"}, {"motocycle", "Moto"}, {"train", "Train"}, {"weeder", "Weeder"}};
    eng::GameObject* holder = eng::GameObject::Create("Snapshots");
    holder->SetActive(false);
    int written = 0, wanted = 0;
    float x = 0;
    struct Shot {
        std::string name, file;
        ShapeSkinType skin;
    };
    std::vector<Shot> shots;
    for (auto& [name, file] : shapes) {
        // The normal look takes the plain name; a skin adds a suffix with its enum number, so the
        // pictures of one shape don't overwrite each other.
        shots.push_back({name, file, ShapeSkinType::Normal});
        // The finish screen shows the earnable skins of these two.
        if (name == "car" || name == "player")
            for (auto skin : {ShapeSkinType::Skin1, ShapeSkinType::Skin2})
                shots.push_back({name + "_skin" + std::to_string(static_cast<int>(skin)), file, skin});
    }
    for (auto& [name, file, skin] : shots) {
        // Counted before anything can fail, so a shot skipped by a continue below leaves written
        // behind wanted and makes the exit code 1.
        ++wanted;
        auto tpl = eng::Template::Load("Prefabs/Players/" + file);
        if (!tpl) {
            eng::Log::Warning("@ShapeSnapshots no template Prefabs/Players/" + file);
            continue;
        }
        // Earlier vehicles stay under the holder until the end, so each new one gets its own
        // place: x = 100, then 200, and so on. The camera is placed relative to it, which keeps
        // the view the same.
        x += 100;
        // The quaternion takes w first, so this is no rotation.
        eng::GameObject* vehicle = eng::Instantiate(*tpl, {x, 0, 0}, glm::quat(1, 0, 0, 0), holder);
        if (!vehicle) continue;
        if (auto* control = vehicle->GetComponent<PlayerControl>())
            control->CreatePlayerMaterial(PlayerControlType::Normal, skin);
        eng::GameObject* camObject = eng::GameObject::Create("Camera", holder);
        auto* cam = camObject->AddComponent<eng::Camera>();
        // Alpha is 0 as well, to leave the area around the vehicle transparent.
        cam->SetBackgroundColor({0, 0, 0, 0});
        const glm::vec3 target{x, 0.7f, 0};
        // Equal offsets of 2.4 along x and z turn the view by 45 degrees, and 1.7 of height makes
        // it look down at about 27 degrees.
        const glm::vec3 eye = target + glm::vec3{-2.4f, 1.7f, 2.4f};
        camObject->GetTransform().SetPosition(eye);
        // The look-at function needs a direction of length 1, hence the normalize.
        camObject->GetTransform().SetRotation(glm::quatLookAtLH(glm::normalize(target - eye), {0, 1, 0}));
        eng::GlRenderTarget rt(192, 192);
        if (!rt.Valid() || !renderer.RenderTree(*vehicle, *cam, rt)) continue;
        std::vector<uint8_t> pixels = rt.ReadPixels();
        if (eng::PngFile::Write(out + "/" + name + ".png", 192, 192, pixels)) ++written;
    }
    std::printf("korvel-shape-snapshots: %d pictures in %s\n", written, out.c_str());
    // Done before main returns, while the renderer and the window still exist.
    eng::SceneManager::Main().UnloadAll();
    return written == wanted ? 0 : 1;
}
