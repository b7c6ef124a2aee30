#pragma once
// What every fuzz target does before its first input: the shipped package as the resource
// root, a virtual clock, and stderr kept for crashes (bad input is all a target is fed, and
// a log line for each would be most of its time).
#include <filesystem>
#include <string_view>

class FuzzSetup {
public:
    // Once per process; later calls do nothing.
    static void Once();
    // A folder of this process's own, removed at exit, laid over the package as its overlay.
    static const std::filesystem::path& OverlayDir();
    // Writes `text` as the overlay's file at `relativePath` ("bundle/levelData.json").
    static void WriteOverlayFile(std::string_view relativePath, std::string_view text);
    // Aborts with `what` on stderr, so libFuzzer keeps the input that broke the rule.
    static void Require(bool holds, const char* what);
};
