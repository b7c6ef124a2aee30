#pragma once
// The graphics quality ladder the debug console steps through: at "Low" no blob shadows and
// small far meshes are left out sooner, at "Medium" those meshes only; "High" draws all.
#include <array>
#include <cstddef>

namespace eng {

class QualitySettings {
public:
    static constexpr std::array<const char*, 3> kNames = {"Low", "Medium", "High"};

    static int GetQualityLevel() { return _level; }
    static const char* Name() { return kNames[static_cast<std::size_t>(_level)]; }
    // Clamped to the ladder.
    static void SetQualityLevel(int level);
    static void IncreaseLevel() { SetQualityLevel(_level + 1); }
    static void DecreaseLevel() { SetQualityLevel(_level - 1); }
    static bool IsLowest() { return _level == 0; }
    static bool IsHighest() { return _level == static_cast<int>(kNames.size()) - 1; }

    // What the renderer makes of the level.
    static bool Shadows() { return _level > 0; }
    static float MinimumPixelsScale() { return _level == 2 ? 1.0f : _level == 1 ? 2.0f : 3.0f; }

    static void ResetInstance() { _level = static_cast<int>(kNames.size()) - 1; }

private:
    static inline int _level = static_cast<int>(kNames.size()) - 1;
};

} // namespace eng
