/*
 * Builds the folder prefixes by appending one to another, so the order of the assignments in Init
 * matters.
 */
#include "game/app/GamePath.h"

#include <fmt/format.h>

#include "engine/prefs/PlayerPrefs.h"

void GamePath::Init(bool editor) {
    Release = eng::PlayerPrefs::DefaultDataDir().string() + "/";
    Assets = editor ? EditorGameResources : ReleaseGameResources;
    // With editor false, Prefabs becomes "assets/resources/Prefabs/"; the trailing slash lets Fx
    // append its folder directly.
    Prefabs = Assets + "Prefabs/";
    Fx = Prefabs + "fx/";
    Bundle = Assets + "bundle/";
    Xml = Bundle + "xmls/";
    PathData = Bundle + "pathdata/";
}

std::string GamePath::GetUiResUrl(const std::string& package, const std::string& res) {
    return fmt::format("ui://{0}/{1}", package, res);
}
