/*
 * Gives the rest of the game compile-time names for its resource paths, so that no caller spells
 * one out. The vehicle entries each name one template, and the material entries are grouped by
 * surface, with one constant per theme colour. The path text does not follow one pattern, so a
 * path should be looked up here and not assembled from a colour or vehicle name.
 */
#pragma once
// Resource paths of the vehicle templates and of the theme materials. Paths are
// case-sensitive and must match the package exactly.

struct KorvelDefine {
    static constexpr const char* PLAYERS_BOAT_PATH = "Prefabs/Players/Boat";
    static constexpr const char* PLAYERS_CAR_PATH = "Prefabs/Players/Car";
    static constexpr const char* PLAYERS_PLANE_PATH = "Prefabs/Players/Plane";
    static constexpr const char* PLAYERS_PLAYER_PATH = "Prefabs/Players/Player";
    static constexpr const char* PLAYERS_BIKE_PATH = "Prefabs/Players/Bike";
    static constexpr const char* PLAYERS_WING_PATH = "Prefabs/Players/Wing";
    static constexpr const char* PLAYERS_ZUANDIJI_PATH = "Prefabs/Players/Zuandiji";
    static constexpr const char* PLAYERS_SNOWMOBILE_PATH = "Prefabs/Players/Snowmobile";
    // The file name differs from the constant's name here, as it does for the motorcycle below;
    // only the string decides what is loaded.
    static constexpr const char* PLAYERS_CANOE_PATH = "Prefabs/Players/BoatN";
    static constexpr const char* PLAYERS_SANDCAR_PATH = "Prefabs/Players/Sandcar";
    static constexpr const char* PLAYERS_MOTOCYCLE_PATH = "Prefabs/Players/Moto";
    static constexpr const char* PLAYERS_TRAIN_PATH = "Prefabs/Players/Train";
    static constexpr const char* PLAYERS_WEEDER_PATH = "Prefabs/Players/Weeder";

    // Four sky boxes: pink and red share one.
    static constexpr const char* SKY_BOX_MATERIAL_GREEN = "Skybox/Skybox00";
    // Capitals vary among these names ("SK_blue" but "Sk_yellow"), and making them uniform would
    // break the lookup.
    static constexpr const char* SKY_BOX_MATERIAL_BLUE = "Skybox/SK_blue";
    static constexpr const char* SKY_BOX_MATERIAL_PINKRED = "Skybox/SK_PinkRed";
    static constexpr const char* SKY_BOX_MATERIAL_YELLOW = "Skybox/Sk_yellow";

    // Hills, roads and trees have separate pink and red materials, unlike the sky, so a theme
    // switch needs five cases here and four there.
    static constexpr const char* HILL_MATERIAL_GREEN = "Material/green/Hill_green";
    static constexpr const char* HILL_MATERIAL_BLUE = "Material/blue/Hill_blue";
    static constexpr const char* HILL_MATERIAL_PINK = "Material/pink/Hill_pink";
    static constexpr const char* HILL_MATERIAL_RED = "Material/red/Hill_red";
    static constexpr const char* HILL_MATERIAL_YELLOW = "Material/yellow/Hill_yellow";

    // The green road has no colour suffix, while the other four do; the same holds for the green
    // tree below.
    static constexpr const char* ROAD_MATERIAL_GREEN = "Material/green/paodao";
    static constexpr const char* ROAD_MATERIAL_BLUE = "Material/blue/paodao_blue";
    static constexpr const char* ROAD_MATERIAL_PINK = "Material/pink/paodao_pink";
    static constexpr const char* ROAD_MATERIAL_RED = "Material/red/paodao_red";
    static constexpr const char* ROAD_MATERIAL_YELLOW = "Material/yellow/paodao_yellow";

    static constexpr const char* TREE_MATERIAL_GREEN = "Material/green/poly";
    static constexpr const char* TREE_MATERIAL_BLUE = "Material/blue/poly_blue";
    static constexpr const char* TREE_MATERIAL_PINK = "Material/pink/poly_pink";
    static constexpr const char* TREE_MATERIAL_RED = "Material/red/poly_red";
    static constexpr const char* TREE_MATERIAL_YELLOW = "Material/yellow/poly_yellow";
};
