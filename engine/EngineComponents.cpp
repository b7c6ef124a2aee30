#include "engine/EngineComponents.h"

#include "engine/audio/AudioSource.h"

namespace eng {

void RegisterEngineComponents() {
    AudioSource::RegisterType();
}

} // namespace eng
