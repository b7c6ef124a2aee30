#pragma once
// The live reload's panel over the race screen: why the changed tables or templates were
// not taken, one problem a line, until a change is taken or the panel is tapped away.
#include <string>
#include <vector>

namespace uikit {
class GComponent;
class GTextField;
} // namespace uikit

class DataProblemPanel {
public:
    // Lines past this many are summed up in one last line.
    static constexpr int MAX_LINES = 12;

    static void Show(const std::string& title, const std::vector<std::string>& problems);
    static void Hide();
    static bool IsShown();
    // The text shown; empty when hidden.
    static std::string Text();
    static void ResetInstance();
};
