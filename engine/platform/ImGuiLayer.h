#pragma once
// The immediate-mode GUI over the game's window (Dear ImGui on its SDL2 and OpenGL 3
// backends), for the debug console. It sees the window's events first and keeps those it
// uses while it is shown; its draw callback builds the GUI once per rendered frame, over
// the scene and the UI. Fonts come from fontconfig, so CJK labels need Noto Sans CJK.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct ImFont;
union SDL_Event;

namespace eng {

class SdlPlatform;

class ImGuiLayer {
public:
    // What the console shows about the graphics device.
    struct GraphicsInfo {
        std::string renderer;
        std::string vendor;
        std::string version;
    };

    // Null (logged) when the backends do not start on this window.
    static std::unique_ptr<ImGuiLayer> Create(SdlPlatform& platform);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // A font of `family` (fontconfig's name) at `pixels`, with the glyphs of ASCII and of
    // `glyphs`; ImGui's own font when the family is not installed (logged once). Add every
    // font before the first Render: the font files are let go once the atlas is uploaded.
    ImFont* AddFont(std::string_view family, float pixels, std::string_view glyphs);

    void SetDraw(std::function<void()> draw) { _draw = std::move(draw); }
    void SetShown(bool shown) { _shown = shown; }
    bool Shown() const { return _shown; }
    // Draws this frame's GUI; nothing while hidden.
    void Render();

    GraphicsInfo Graphics() const;

private:
    explicit ImGuiLayer(SdlPlatform& platform) : _platform(platform) {}
    bool Filter(const SDL_Event& event);

    SdlPlatform& _platform;
    std::function<void()> _draw;
    bool _shown = false;
    bool _fontsUploaded = false;
    // ImGui reads the glyph ranges when it builds the atlas, after AddFont has returned.
    std::vector<std::shared_ptr<void>> _ranges;
};

} // namespace eng
