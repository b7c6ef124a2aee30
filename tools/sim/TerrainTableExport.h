#pragma once
// `korvel-sim terrain-table`: the game's terrain table as JSON, one terrain per line, which
// is what tools/assetgen/terrain_table.json holds. The asset generator and docs/terrain.md
// read the terrain facts from there; a test keeps that file equal to this output.
#include <string>

class TerrainTableExport {
public:
    static std::string Json();
    // Prints Json(); exit status 0.
    static int Run();
};
