#include "FuzzSetup.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {

std::filesystem::path MakeOverlayDir() {
    // Every input is written there: memory is ten times faster than a disk for that.
    std::error_code error;
    const std::filesystem::path shm = "/dev/shm";
    const auto base = std::filesystem::is_directory(shm, error) && access(shm.c_str(), W_OK) == 0
                          ? shm
                          : std::filesystem::temp_directory_path();
    auto dir = base / ("korvel-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(FuzzSetup::OverlayDir(), ignored);
    });
    return dir;
}

} // namespace

void FuzzSetup::Once() {
    static const bool done = [] {
        eng::Log::SetStderrLevel(eng::LogLevel::Exception);
        eng::Clock::Main().SetSource(std::make_shared<eng::VirtualTimeSource>());
        eng::Resources::SetRoots(KORVEL_ASSETS_DIR, OverlayDir());
        return true;
    }();
    (void)done;
}

const std::filesystem::path& FuzzSetup::OverlayDir() {
    // Never destroyed: the removal at exit runs after the destructors of statics made later
    // than it was registered, and this one is made later.
    static const auto* dir = new std::filesystem::path(MakeOverlayDir());
    return *dir;
}

void FuzzSetup::WriteOverlayFile(std::string_view relativePath, std::string_view text) {
    const auto path = OverlayDir() / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    Require(static_cast<bool>(out), "the overlay file could not be written");
}

void FuzzSetup::Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz rule broken: %s\n", what);
    std::abort();
}
