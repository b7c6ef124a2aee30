// Templates and scene files with every component type of the game: a template is checked as
// `korvel --check-data` checks it (its resource paths resolved in the package), parsed as
// a template and as a scene, and each made in the scene with its Awake and OnEnable run.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSetup.h"
#include "engine/core/ProcessReset.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/main/GameComponents.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetup::Once();
    static const bool registered = (RegisterGameComponents(), true);
    (void)registered;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    FuzzSetup::WriteOverlayFile("Prefabs/Fuzz.json", text);
    eng::Template::Validate("Prefabs/Fuzz");

    auto& scene = eng::SceneManager::Main().ActiveScene();
    std::vector<eng::TemplateProblem> problems;
    if (auto tpl = eng::Template::Parse(text, "Prefabs/Fuzz", eng::Template::Format::Object, &problems))
        eng::Instantiate(*tpl);
    if (auto tpl = eng::Template::Parse(text, "Scenes/Fuzz", eng::Template::Format::Scene, &problems))
        eng::detail::InstantiateRoots(*tpl, scene);
    for (const auto& p : problems)
        FuzzSetup::Require(!p.reason.empty(), "a template problem gives no reason");
    // Every singleton that an Awake made goes too, as between two tests.
    eng::ProcessReset::All();
    return 0;
}
