/*
 * Changes the process-wide quality level and registers its reset.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"

namespace eng {

void QualitySettings::SetQualityLevel(int level) {
    ProcessReset::Register(&QualitySettings::ResetInstance);
    // With three names, 5 becomes 2 and -1 becomes 0.
    _level = std::clamp(level, 0, static_cast<int>(kNames.size()) - 1);
    Log::Info(std::string("@QualitySettings level ") + Name());
}

} // namespace eng
