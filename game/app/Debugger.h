#pragma once
// The debug console of development builds: every log line with its severity and time, the
// counts by severity, the frame rate, and the device, screen, quality and environment
// tabs with their few buttons, drawn with ImGui over the game. The window hands it what
// only a window knows (Host). A line may come from any thread; the list is locked.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "game/app/DebugType.h"
#include "game/app/LogData.h"

struct ImFont;

class Debugger : public eng::Component {
public:
    static constexpr int BTN_H = 100;
    static constexpr const char* TF_GM_INDTRUCTION = "tfGMInstruction";
    // Everything the console writes in CJK, for the font's glyph list.
    static const char* CjkLabels();

    // What the desktop window lends the console.
    struct Host {
        std::function<void()> releaseUnused;    // drop GPU copies and caches nothing uses
        std::function<std::string()> graphics;  // "renderer|vendor|version"
        std::function<void(bool)> setFullscreen;
        std::function<bool()> isFullscreen;
        std::function<void()> quit;
        ImFont* labelFont = nullptr; // 50 px at the design size
        ImFont* fieldFont = nullptr; // 30 px
        std::string productName;
        std::string version;
        std::string companyName;
    };

    static Debugger* inst() { return _inst; }

    bool AllowDebugging = true;
    std::function<bool(const std::string&)> gmInstructionHandleCallback;
    Host host;
    // Shown over the game (the desktop's --debug-console or F12); it captures either way.
    bool shown = false;
    // F12 shows and hides it (development builds).
    bool toggleKey = false;

    void LogHandler(const std::string& condition, const std::string& stackTrace, eng::LogLevel type);
    void gmInstructionHandle();
    void Clear();
    // Builds this frame's window; called between ImGui's NewFrame and Render.
    void OnGUI();

    // What the console holds, for the tabs and for tests.
    std::vector<LogData> LogInformations() const;
    // The captured messages that pass the severity filters, in order.
    std::vector<LogData> VisibleLogs() const;
    int InfoLogCount() const;
    int WarningLogCount() const;
    int ErrorLogCount() const;
    int FatalLogCount() const;
    glm::vec4 FpsColor() const;
    int Fps() const { return _fps; }
    bool Expansion() const { return _expansion; }
    void SetExpansion(bool expansion);
    void SetFilter(const std::string& type, bool show);
    void SetCommand(std::string text) { _currGmInstruction = std::move(text); }
    const std::string& Command() const { return _currGmInstruction; }
    DebugType Tab() const { return _debugType; }
    void SetTab(DebugType type) { _debugType = type; }

    // The memory tab's buttons: "release unused resources" and "collect garbage", each
    // logging the resident memory before and after.
    void ReleaseUnusedResources();
    void CollectGarbage();
    // "@Debugger memory: resident 123.4 MB, heap in use 45.6 MB, peak 130.0 MB"
    static std::string MemoryReport();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool Passes(const LogData& log) const;
    void DrawCollapsed(float scale);
    void DrawExpanded(float scale);
    void DrawConsole(float scale);
    void DrawMemory(float scale);
    void DrawSystem(float scale);
    void DrawScreen(float scale);
    void DrawQuality(float scale);
    void DrawEnvironment(float scale);
    bool TabButton(const char* caption, DebugType type, float scale);

    static Debugger* _inst;
    // Recursive: a button drawn under the lock may log, and the line comes back here.
    mutable std::recursive_mutex _mutex;
    int _receiver = 0;

    DebugType _debugType = DebugType::Console;
    std::vector<LogData> _logInformations;
    int _currentLogIndex = -1;
    int _infoLogCount = 0;
    int _warningLogCount = 0;
    int _errorLogCount = 0;
    int _fatalLogCount = 0;
    bool _showInfoLog = true;
    bool _showWarningLog = true;
    bool _showErrorLog = true;
    bool _showFatalLog = true;
    glm::vec2 _scrollLogView{0.0f};
    glm::vec2 _scrollCurrentLogView{0.0f};
    glm::vec2 _scrollSystemView{0.0f};
    bool _expansion = false;
    glm::vec4 _windowRect{0.0f, 0.0f, 200.0f, 100.0f};
    int _fps = 0;
    glm::vec4 _fpsColor{1.0f};
    int _frameNumber = 0;
    float _lastShowFPSTime = 0.0f;
    std::string _currGmInstruction;
};
