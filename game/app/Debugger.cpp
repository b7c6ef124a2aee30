/*
 * Captures log lines and keeps the state that the debug window draws. Start registers LogHandler
 * as a log receiver; what arrives is stamped, classed, counted and appended under _mutex, and
 * Clear resets list and counters together. The log accessors return copies taken under the same
 * lock, so a caller can go through them while other threads log. Update works out the frame rate
 * about once a second, without the lock. OnDestroy has to undo Start, because the receiver's
 * lambda holds a pointer to this object.
 */
#include "game/app/Debugger.h"

#include <malloc.h>

#include <ctime>

#include <fmt/format.h>

#include "engine/core/Clock.h"
#include "engine/platform/Input.h"
#include "engine/platform/ProcessStats.h"

Debugger* Debugger::_inst = nullptr;

namespace {

const glm::vec4 kWhite{1.0f};
const glm::vec4 kYellow{1.0f, 0.92f, 0.016f, 1.0f};
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

// Uses localtime_r with its own buffer, since LogHandler may call this from several threads at
// once. The text is 8 characters plus the terminator, well within 16.
std::string LocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

double Mb(uint64_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

} // namespace

// The first instance to wake becomes inst(); a later one does not replace it.
void Debugger::Awake() {
    if (!_inst) _inst = this;
}

void Debugger::Start() {
    // With AllowDebugging false here no receiver is added and _receiver stays 0, which OnDestroy
    // reads as nothing to remove.
    if (!AllowDebugging) return;
    _receiver = eng::Log::AddReceiver(
        [this](eng::LogLevel level, const std::string& text) { LogHandler(text, "", level); });
}

void Debugger::OnDestroy() {
    if (_receiver) eng::Log::RemoveReceiver(_receiver);
    _receiver = 0;
    if (_inst == this) _inst = nullptr;
}

void Debugger::LogHandler(const std::string& condition, const std::string& stackTrace, eng::LogLevel type) {
    // Built before the lock is taken, so formatting the time does not hold up other threads.
    LogData log{LocalTime(), "", condition, stackTrace};
    std::lock_guard lock(_mutex);
    switch (type) {
    case eng::LogLevel::Error:
    case eng::LogLevel::Exception:
        log.type = "Error";
        ++_errorLogCount;
        break;
    case eng::LogLevel::Assert:
        log.type = "Fatal";
        ++_fatalLogCount;
        break;
    case eng::LogLevel::Warning:
        log.type = "Warning";
        ++_warningLogCount;
        break;
    case eng::LogLevel::Info:
        log.type = "Info";
        ++_infoLogCount;
        break;
    }
    _logInformations.push_back(std::move(log));
    // The order lets errors win: after one warning and one error the colour is red, and a further
    // warning leaves it red until Clear.
    if (_warningLogCount > 0) _fpsColor = kYellow;
    if (_errorLogCount > 0) _fpsColor = kRed;
}

void Debugger::Update() {
    if (toggleKey && eng::Input::Main().GetKeyDown(eng::KeyCode::F12)) shown = !shown;
    if (!AllowDebugging) return;
    ++_frameNumber;
    const float now = static_cast<float>(eng::Clock::Main().RealtimeSinceStartup());
    const float elapsed = now - _lastShowFPSTime;
    if (elapsed >= 1.0f) {
        // Cut to a whole number: 61 frames in 1.02 s are 59.8, shown as 59.
        _fps = static_cast<int>(static_cast<float>(_frameNumber) / elapsed);
        _frameNumber = 0;
        _lastShowFPSTime = now;
    }
}

void Debugger::gmInstructionHandle() {
    if (gmInstructionHandleCallback) {
        if (!gmInstructionHandleCallback(_currGmInstruction))
            eng::Log::Info("@Debugger->gmInstructionHandle \"" + _currGmInstruction + "\" is not a command");
    } else {
        eng::Log::Info("No gm instruction callback was registered!");
    }
    // Cleared whether or not the command was known, so the input field is empty for the next one.
    _currGmInstruction.clear();
}

void Debugger::Clear() {
    std::lock_guard lock(_mutex);
    _logInformations.clear();
    _infoLogCount = _warningLogCount = _errorLogCount = _fatalLogCount = 0;
    // The selection is an index into the list just emptied, so it has to go too. The severity
    // filters stay as they were.
    _currentLogIndex = -1;
    _fpsColor = kWhite;
}

// Takes no lock itself: VisibleLogs and DrawConsole call it with _mutex held. The strings must
// match those LogHandler writes; whatever is not one of the first three counts as fatal.
bool Debugger::Passes(const LogData& log) const {
    if (log.type == "Info") return _showInfoLog;
    if (log.type == "Warning") return _showWarningLog;
    if (log.type == "Error") return _showErrorLog;
    return _showFatalLog;
}

std::vector<LogData> Debugger::LogInformations() const {
    std::lock_guard lock(_mutex);
    return _logInformations;
}

std::vector<LogData> Debugger::VisibleLogs() const {
    std::lock_guard lock(_mutex);
    std::vector<LogData> out;
    for (const auto& log : _logInformations)
        if (Passes(log)) out.push_back(log);
    return out;
}

int Debugger::InfoLogCount() const {
    std::lock_guard lock(_mutex);
    return _infoLogCount;
}
int Debugger::WarningLogCount() const {
    std::lock_guard lock(_mutex);
    return _warningLogCount;
}
int Debugger::ErrorLogCount() const {
    std::lock_guard lock(_mutex);
    return _errorLogCount;
}
int Debugger::FatalLogCount() const {
    std::lock_guard lock(_mutex);
    return _fatalLogCount;
}
glm::vec4 Debugger::FpsColor() const {
    std::lock_guard lock(_mutex);
    return _fpsColor;
}

void Debugger::SetExpansion(bool expansion) {
    _expansion = expansion;
    // Width and height are design units that OnGUI multiplies by its scale; x and y are window
    // pixels and stay untouched.
    if (!expansion) _windowRect = {_windowRect.x, _windowRect.y, 200.0f, 100.0f};
}

// A type other than these four names changes nothing.
void Debugger::SetFilter(const std::string& type, bool show) {
    std::lock_guard lock(_mutex);
    if (type == "Info") _showInfoLog = show;
    else if (type == "Warning") _showWarningLog = show;
    else if (type == "Error") _showErrorLog = show;
    else if (type == "Fatal") _showFatalLog = show;
}

std::string Debugger::MemoryReport() {
    const auto m = eng::ProcessStats::CurrentMemory();
    return fmt::format("resident {:.1f} MB, heap in use {:.1f} MB, held free {:.1f} MB, peak {:.1f} MB",
                       Mb(m.residentBytes), Mb(m.heapInUseBytes), Mb(m.heapFreeBytes),
                       Mb(eng::ProcessStats::PeakResidentBytes()));
}

void Debugger::ReleaseUnusedResources() {
    const std::string before = MemoryReport();
    // Without a host callback nothing is dropped, but both readings are still logged.
    if (host.releaseUnused) host.releaseUnused();
    eng::Log::Info("@Debugger->ReleaseUnusedResources before: " + before + "; after: " + MemoryReport());
}

void Debugger::CollectGarbage() {
    // No collector here: what malloc holds free goes back to the system instead.
    const std::string before = MemoryReport();
    // glibc call that hands free heap pages back to the system; 0 asks for no spare room at the
    // top of the heap. Live allocations are not touched, so resident memory may fall while heap in
    // use stays about the same.
    malloc_trim(0);
    eng::Log::Info("@Debugger->CollectGarbage before: " + before + "; after: " + MemoryReport());
}
