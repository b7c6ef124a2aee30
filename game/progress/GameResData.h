#pragma once
// Maps a road or block template id to its file under "Prefabs/Roads/".
#include <string>

struct GameResData {
    std::string resId;
    std::string resName;
};
