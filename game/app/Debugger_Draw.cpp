// The debug console's window, drawn with ImGui at the sizes of a 640 x 1136 design screen
// scaled to the window's height.
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <thread>

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include "engine/platform/Screen.h"
#include "engine/render/QualitySettings.h"
#include "game/app/Debugger.h"
#include "game/app/GlobalData.h"

namespace {

ImVec4 Colour(const glm::vec4& c) { return {c.r, c.g, c.b, c.a}; }

const ImVec4 kGrey{0.6f, 0.6f, 0.6f, 1.0f};

// Matches the type strings LogHandler writes; "Info" falls through to white.
ImVec4 LogColour(const std::string& type) {
    if (type == "Warning") return {1.0f, 0.92f, 0.016f, 1.0f};
    if (type == "Error" || type == "Fatal") return {1.0f, 0.0f, 0.0f, 1.0f};
    return {1.0f, 1.0f, 1.0f, 1.0f};
}

// The first line of a file, or the value of its first "prefix: value" or prefix="value" line.
std::string FirstLine(const char* file, const char* prefix) {
    // A file that cannot be opened or is empty fails the first getline and ends at "unknown".
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (!prefix) return line;
        // Searching backwards from position 0 tests only the start of the line, so a prefix
        // further along does not match.
        if (line.rfind(prefix, 0) != 0) continue;
        // Takes what follows the first ':' or '='. PRETTY_NAME="Some Linux" leaves "Some Linux" in
        // quotes, which the next two steps strip. With neither sign present, npos + 1 wraps to 0
        // and the whole line is kept.
        std::string value = line.substr(std::min(line.size(), line.find_first_of(":=") + 1));
        value.erase(0, value.find_first_not_of(" \t\""));
        if (!value.empty() && value.back() == '"') value.pop_back();
        return value;
    }
    return "unknown";
}

// Field `index`, counted from 0, of a text split at '|'. For "a|b|c" and 1, begin moves to 2, the
// next bar is at 3, and "b" is returned. The last field has no closing bar; substr then stops at
// the end of the text. Too few fields give "unknown".
std::string Part(const std::string& text, int index) {
    size_t begin = 0;
    for (int i = 0; i < index; ++i) {
        begin = text.find('|', begin);
        if (begin == std::string::npos) return "unknown";
        ++begin;
    }
    return text.substr(begin, text.find('|', begin) - begin);
}

// A null font means the current one is kept. The pop repeats the same test, so ImGui's font stack
// stays balanced.
void Label(ImFont* font, const std::string& text) {
    if (font) ImGui::PushFont(font);
    ImGui::TextUnformatted(text.c_str());
    if (font) ImGui::PopFont();
}

} // namespace

// A caption with a new Chinese character must be added here as well, or the font built from this
// list has no glyph for it.
const char* Debugger::CjkLabels() {
    return "卸载未使用的资源使用GC垃圾回收操作系统：系统内存：处理器：处理器数量：显卡：显卡类型：显存：显卡标识：显卡供应商："
           "显卡供应商标识码：设备模式：设备名称：设备类型：设备标识：DPI：分辨率：全屏图形质量：[最低][最高]降低一级图形质量"
           "提升一级图形质量项目名称：项目版本：公司名称：退出程序引擎版本：当前取不到广告金币不足";
}

void Debugger::OnGUI() {
    if (!AllowDebugging) return;
    const ImGuiIO& io = ImGui::GetIO();
    // Design units to pixels: with a design height of 1136, a window 568 px high gives 0.5. The
    // floor of 0.4 keeps buttons usable in very low windows.
    const float scale = std::max(0.4f, io.DisplaySize.y / static_cast<float>(GlobalData::GUI_HEIGHT));
    if (host.fieldFont) ImGui::PushFont(host.fieldFont);
    // This is ImGui's shared style, set again each frame so that it follows the scale; it is not
    // restored afterwards.
    ImGui::GetStyle().ScrollbarSize = 60.0f * scale;
    if (_expansion) {
        ImGui::SetNextWindowPos({0, 0});
        ImGui::SetNextWindowSize(io.DisplaySize);
    } else {
        // Applied only when the window appears; setting it every frame would stop the user from
        // dragging the window.
        ImGui::SetNextWindowPos({_windowRect.x, _windowRect.y}, ImGuiCond_Appearing);
        ImGui::SetNextWindowSize({_windowRect.z * scale, _windowRect.w * scale});
    }
    if (ImGui::Begin("DEBUGGER", nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoScrollbar)) {
        if (!_expansion) {
            // Keeps the place the window was dragged to, in pixels.
            const ImVec2 pos = ImGui::GetWindowPos();
            _windowRect.x = pos.x;
            _windowRect.y = pos.y;
            DrawCollapsed(scale);
        } else {
            DrawExpanded(scale);
        }
    }
    // ImGui requires End after Begin even when Begin returns false.
    ImGui::End();
    if (host.fieldFont) ImGui::PopFont();
}

void Debugger::DrawCollapsed(float scale) {
    ImGui::PushStyleColor(ImGuiCol_Text, Colour(FpsColor()));
    // The result is kept so that the colour is popped before the press is acted on.
    const bool pressed = ImGui::Button(fmt::format("FPS:{}", _fps).c_str(), {160.0f * scale, 60.0f * scale});
    ImGui::PopStyleColor();
    if (pressed) SetExpansion(true);
}

bool Debugger::TabButton(const char* caption, DebugType type, float scale) {
    // Continues the current row, so an item must already have been drawn before the first tab
    // button.
    ImGui::SameLine();
    // The colour is chosen before the press is known, so a newly picked tab turns white on the
    // next frame.
    ImGui::PushStyleColor(ImGuiCol_Text, _debugType == type ? ImVec4{1, 1, 1, 1} : kGrey);
    const bool pressed = ImGui::Button(caption, {0.0f, BTN_H * scale});
    ImGui::PopStyleColor();
    if (pressed) _debugType = type;
    return pressed;
}

void Debugger::DrawExpanded(float scale) {
    const float h = BTN_H * scale;
    const float width = ImGui::GetContentRegionAvail().x;
    // Leaves 100 design units at the right for the Confirm button.
    ImGui::SetNextItemWidth(width - 100.0f * scale);
    // Taller than one line, as a thumb would need it.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {8.0f * scale, (h - ImGui::GetFontSize()) * 0.5f});
    // Enter makes this return true; plain typing only updates _currGmInstruction.
    const bool entered = ImGui::InputText((std::string("##") + TF_GM_INDTRUCTION).c_str(), &_currGmInstruction,
                                          ImGuiInputTextFlags_EnterReturnsTrue);
    ImGui::PopStyleVar();
    ImGui::SameLine();
    // The button comes first in the condition so that it is drawn even on the frame in which Enter
    // was pressed.
    if (ImGui::Button("Confirm", {0.0f, h}) || entered) gmInstructionHandle();

    ImGui::PushStyleColor(ImGuiCol_Text, Colour(FpsColor()));
    if (ImGui::Button(fmt::format("FPS:{}", _fps).c_str(), {0.0f, h})) SetExpansion(false);
    ImGui::PopStyleColor();
    TabButton("Console", DebugType::Console, scale);
    TabButton("Memory", DebugType::Memory, scale);
    TabButton("System", DebugType::System, scale);
    TabButton("Screen", DebugType::Screen, scale);
    TabButton("Quality", DebugType::Quality, scale);
    TabButton("Environment", DebugType::Environment, scale);
    // The FPS button above may just have collapsed the console; the tab's content is then skipped
    // for the rest of this frame.
    if (!_expansion) return;

    switch (_debugType) {
    case DebugType::Console: DrawConsole(scale); break;
    case DebugType::Memory: DrawMemory(scale); break;
    case DebugType::System: DrawSystem(scale); break;
    case DebugType::Screen: DrawScreen(scale); break;
    case DebugType::Quality: DrawQuality(scale); break;
    case DebugType::Environment: DrawEnvironment(scale); break;
    }
}

void Debugger::DrawConsole(float scale) {
    const float h = BTN_H * scale;
    // Held for the whole tab, so no other thread can append and move the entries while references
    // to them are in use. Clear and FpsColor lock again, which the recursive mutex allows.
    std::lock_guard lock(_mutex);
    if (ImGui::Button("Clear", {0.0f, h})) Clear();
    // `show` points at the filter member itself, so the checkbox writes straight to it. The counts
    // are read after the Clear button and so already show 0 on that frame.
    struct Toggle {
        const char* label;
        bool* show;
        int count;
    };
    const Toggle toggles[] = {{"Info", &_showInfoLog, _infoLogCount},
                              {"Warning", &_showWarningLog, _warningLogCount},
                              {"Error", &_showErrorLog, _errorLogCount},
                              {"Fatal", &_showFatalLog, _fatalLogCount}};
    for (const auto& t : toggles) {
        ImGui::SameLine();
        // ImGui takes the identity from the part after ###, so the checkbox stays the same item
        // while its count changes, as from "Info [3]" to "Info [4]".
        ImGui::Checkbox(fmt::format("{} [{}]###{}", t.label, t.count, t.label).c_str(), t.show);
    }

    // About three quarters of the height less three button rows: at 1136 px and scale 1 that is
    // 863 - 300 = 563 px. The list never gets lower than one button.
    const float listHeight = ImGui::GetIO().DisplaySize.y * 0.76f - 3.0f * h;
    ImGui::BeginChild("logs", {0.0f, std::max(listHeight, h)}, true);
    // Holds positions in the full list, not copies, so a selected line stays selected when the
    // filters change.
    std::vector<int> visible;
    for (int i = 0; i < static_cast<int>(_logInformations.size()); ++i)
        if (Passes(_logInformations[static_cast<size_t>(i)])) visible.push_back(i);
    // Only the rows scrolled into view are built, which keeps a long log cheap to draw.
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(visible.size()));
    while (clipper.Step())
        for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row) {
            const int i = visible[static_cast<size_t>(row)];
            const LogData& log = _logInformations[static_cast<size_t>(i)];
            // Lines with the same text and time would otherwise share one ImGui identity.
            ImGui::PushID(i);
            ImGui::PushStyleColor(ImGuiCol_Text, LogColour(log.type));
            const std::string text = "[" + log.type + "] [" + log.time + "] " + log.message;
            if (ImGui::Selectable(text.c_str(), _currentLogIndex == i)) _currentLogIndex = i;
            ImGui::PopStyleColor();
            ImGui::PopID();
        }
    // Must be read before EndChild, as ImGui reports the scroll of the window being filled.
    _scrollLogView = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    ImGui::EndChild();

    ImGui::BeginChild("current", {0.0f, h}, true);
    // -1 means no line is selected; the pane then stays empty.
    if (_currentLogIndex >= 0 && _currentLogIndex < static_cast<int>(_logInformations.size())) {
        const LogData& log = _logInformations[static_cast<size_t>(_currentLogIndex)];
        // Passed through "%s" so that a percent sign in a message is not taken as a format.
        ImGui::TextWrapped("%s", (log.message + "\n\n" + log.stackTrace).c_str());
    }
    _scrollCurrentLogView = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    ImGui::EndChild();
}

void Debugger::DrawMemory(float scale) {
    const float h = BTN_H * scale;
    Label(host.labelFont, "Memory Information");
    // Measured again on each frame the tab is open, so the effect of the buttons shows without
    // reopening it.
    ImGui::TextWrapped("%s", MemoryReport().c_str());
    if (ImGui::Button("卸载未使用的资源", {0.0f, h})) ReleaseUnusedResources();
    if (ImGui::Button("使用GC垃圾回收", {0.0f, h})) CollectGarbage();
}

void Debugger::DrawSystem(float) {
    Label(host.labelFont, "System Information");
    ImGui::BeginChild("system", {0.0f, 0.0f});
    // Static values are read from the system once, when the tab is first drawn; memory, graphics
    // and host name are asked for on every frame.
    static const std::string os = [] {
        utsname u{};
        if (uname(&u) != 0) return std::string("unknown");
        return FirstLine("/etc/os-release", "PRETTY_NAME") + " (" + u.sysname + " " + u.release + " " + u.machine + ")";
    }();
    struct sysinfo info{};
    // totalram counts units of mem_unit bytes: 4194304 units of 4096 bytes give 16384 MB. A failed
    // call shows 0.
    const double ramMb = sysinfo(&info) == 0 ? static_cast<double>(info.totalram) * info.mem_unit / (1024.0 * 1024.0) : 0.0;
    static const std::string cpu = FirstLine("/proc/cpuinfo", "model name");
    // The fallback keeps the three-field form that Part splits below: renderer, vendor, version.
    const std::string gpu = host.graphics ? host.graphics() : "unknown|unknown|unknown";
    char hostName[256] = "unknown";
    // The last byte of the zero-filled buffer is left out, so even a name cut short stays
    // terminated.
    gethostname(hostName, sizeof hostName - 1);
    // A null prefix asks for the file's first line as it stands.
    static const std::string model = FirstLine("/sys/class/dmi/id/product_name", nullptr);
    static const std::string machineId = FirstLine("/etc/machine-id", nullptr);
    const std::pair<const char*, std::string> rows[] = {
        {"操作系统：", os},
        {"系统内存：", fmt::format("{:.0f}MB", ramMb)},
        {"处理器：", cpu},
        {"处理器数量：", std::to_string(std::thread::hardware_concurrency())},
        {"显卡：", Part(gpu, 0)},
        {"显卡类型：", "OpenGL " + Part(gpu, 2)},
        // Neither GL nor Mesa tells the video memory of every device.
        {"显存：", "unknown"},
        {"显卡标识：", Part(gpu, 0)},
        {"显卡供应商：", Part(gpu, 1)},
        {"显卡供应商标识码：", "unknown"},
        {"设备模式：", model},
        {"设备名称：", hostName},
        {"设备类型：", "Desktop"},
        {"设备标识：", machineId},
    };
    for (const auto& [label, value] : rows) ImGui::Text("%s%s", label, value.c_str());
    _scrollSystemView = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    ImGui::EndChild();
}

void Debugger::DrawScreen(float scale) {
    Label(host.labelFont, "Screen Information");
    ImGui::Text("DPI：%.0f", eng::Screen::Dpi());
    ImGui::Text("分辨率：%d x %d", eng::Screen::Width(), eng::Screen::Height());
    // The button is tested first so that it is drawn even without a host callback. If isFullscreen
    // is not set the window counts as windowed, and a press asks for full screen.
    if (ImGui::Button("全屏", {0.0f, BTN_H * scale}) && host.setFullscreen)
        host.setFullscreen(!(host.isFullscreen && host.isFullscreen()));
}

void Debugger::DrawQuality(float scale) {
    Label(host.labelFont, "Quality Information");
    // Built before the buttons run, so a change of level shows on the next frame. With a single
    // level both marks would appear.
    std::string level = eng::QualitySettings::Name();
    if (eng::QualitySettings::IsLowest()) level += " [最低]";
    if (eng::QualitySettings::IsHighest()) level += " [最高]";
    ImGui::Text("图形质量：%s", level.c_str());
    if (ImGui::Button("降低一级图形质量", {0.0f, BTN_H * scale})) eng::QualitySettings::DecreaseLevel();
    if (ImGui::Button("提升一级图形质量", {0.0f, BTN_H * scale})) eng::QualitySettings::IncreaseLevel();
}

void Debugger::DrawEnvironment(float scale) {
    Label(host.labelFont, "Environment Information");
    ImGui::Text("项目名称：%s", host.productName.c_str());
    ImGui::Text("项目版本：%s", host.version.c_str());
    ImGui::Text("引擎版本：Korvel engine %s, SDL2, Dear ImGui %s", host.version.c_str(), IMGUI_VERSION);
    ImGui::Text("公司名称：%s", host.companyName.c_str());
    // Drawn even when the host gives no quit callback; a press then does nothing.
    if (ImGui::Button("退出程序", {0.0f, BTN_H * scale}) && host.quit) host.quit();
}
