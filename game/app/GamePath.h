/*
 * Holds two kinds of path strings: compile-time constants, ready from the start, and static
 * strings that stay empty until Init fills them. Init therefore has to run before the first read
 * of a computed prefix. The constants from SOUND_TIME_DOWN to PREFABS_COMMON are relative and
 * carry no resource root.
 */
#pragma once
// Resource path prefixes, computed once by Init. Release is the desktop's data directory
// (where progress lives); the others name folders of the package.
#include <string>

class GamePath {
public:
    static constexpr const char* EditorGameResources = "Assets/Resources/";
    static constexpr const char* ReleaseGameResources = "assets/resources/";
    static constexpr const char* StremingAssets = "Assets/StreamingAssets/";
    static constexpr const char* UI = "Ui/";

    static constexpr const char* SOUND_TIME_DOWN = "Sound/timeDown";
    static constexpr const char* SOUND_STANDBY = "Sound/standby";
    static constexpr const char* SOUND_LEVER = "Sound/lever";
    static constexpr const char* SOUND_START = "Sound/start";
    static constexpr const char* SOUND_LOOPS = "Sound/loops";
    static constexpr const char* SOUND_BRAKE = "Sound/brake";
    static constexpr const char* SOUND_FOLDER = "Sound/";
    static constexpr const char* LANGUE_FOLDER = "Langue/";
    static constexpr const char* PREFABS_COMMON = "Prefabs/Common/";

    // One copy shared by the whole program; a second Init overwrites them, and strings built from
    // the old values do not follow.
    static inline std::string Release;
    static inline std::string Assets;
    static inline std::string Prefabs;
    static inline std::string Fx;
    static inline std::string Bundle;
    static inline std::string Xml;
    static inline std::string PathData;

    static void Init(bool editor);
    // "ui://{package}/{res}"
    static std::string GetUiResUrl(const std::string& package, const std::string& res);
};
