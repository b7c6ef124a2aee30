#pragma once
// Resources by path, as the game names them ("bundle/levelData", "Prefabs/Players/Car").
// A path resolves to a file under the package root with an extension added by the loader;
// files in the overlay directory (--assets DIR) take precedence, so designers can try a
// table or a template without rebuilding.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Resources {
public:
    // The package root (assets/) and an optional overlay; an empty overlay means none.
    static void SetRoots(std::filesystem::path packageRoot, std::filesystem::path overlayRoot = {});
    static const std::filesystem::path& PackageRoot();
    static const std::filesystem::path& OverlayRoot();
    // For batch tools (the simulator, benchmarks) whose files do not change while they run:
    // each path is resolved and read once, then served from memory until the roots change
    // or this is turned off. Off by default, so edited files are always read afresh.
    static void SetFilesFixed(bool fixed);

    // The file for `path` with the first of `extensions` that exists, overlay first.
    // Paths that are absolute or climb out of the roots ("..") resolve to nothing: paths
    // come from tables and templates, and must not reach files outside the package.
    static std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                        const std::vector<std::string>& extensions);
    static bool IsSafePath(std::string_view path);

    // Whole file as text (binary-safe); nothing when it does not resolve or cannot be read.
    static std::optional<std::string> LoadText(std::string_view path,
                                               const std::vector<std::string>& extensions = TextExtensions());
    static const std::vector<std::string>& TextExtensions();

    // Every resource path (without extension) under `folder` in both roots, sorted, unique.
    static std::vector<std::string> List(std::string_view folder, const std::vector<std::string>& extensions);

    // Runs `work` on a later frame (the frame loop drains these); used for asynchronous loads.
    static void RunNextFrame(std::function<void()> work);
    // Called by the frame loop once per frame: runs what was queued before this frame.
    static void PumpNextFrame();
    static size_t PendingNextFrame();
};

} // namespace eng
