/*
 * Holds the platform defaults: Sleep blocks the calling thread, and OpenURL opens nothing and
 * reports false.
 */
#include "engine/loop/Platform.h"

#include <chrono>
#include <thread>

namespace eng {

void Platform::Sleep(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool Platform::OpenURL(const std::string&) { return false; }

} // namespace eng
