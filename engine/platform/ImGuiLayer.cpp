/*
 * Owns the ImGui context from Create to the destructor and connects it to the window on both
 * sides. Window events come in through Filter, whose result says whether ImGui keeps them from the
 * game. Render goes out, running the draw callback between ImGui's frame calls. Fonts gathered by
 * AddFont stay in CPU memory until the first visible Render has put the atlas on the GPU.
 */
#include "engine/platform/ImGuiLayer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include "engine/core/Log.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontLibrary.h"

namespace eng {

std::unique_ptr<ImGuiLayer> ImGuiLayer::Create(SdlPlatform& platform) {
    std::unique_ptr<ImGuiLayer> layer(new ImGuiLayer(platform));
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of the console's layout is worth a file in the working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(platform.Window(), SDL_GL_GetCurrentContext()) ||
        !ImGui_ImplOpenGL3_Init("#version 330 core")) {
        Log::Error("@ImGuiLayer->Create the ImGui backends did not start on this window");
        ImGui::DestroyContext();
        return nullptr;
    }
    // The raw pointer stays good when the unique_ptr is handed on, as the layer itself does not
    // move; the destructor takes the filter away.
    platform.SetEventFilter([l = layer.get()](const SDL_Event& event) { return l->Filter(event); });
    return layer;
}

ImGuiLayer::~ImGuiLayer() {
    // The filter goes first because it points at this layer, the context last because both
    // backends still use it while shutting down.
    _platform.SetEventFilter(nullptr);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

ImFont* ImGuiLayer::AddFont(std::string_view family, float pixels, std::string_view glyphs) {
    ImGuiIO& io = ImGui::GetIO();
    FontLibrary fonts;
    const FontFace* face = fonts.FindFamily(family);
    if (!face) {
        Log::Warning("@ImGuiLayer->AddFont \"" + std::string(family) + "\" is not installed; labels in its script show as boxes");
        ImFontConfig config;
        config.SizePixels = pixels;
        return io.Fonts->AddFontDefault(&config);
    }
    // Held by pointer so that the range data stays at one address while _ranges grows;
    // shared_ptr<void> still frees it as the right type.
    auto ranges = std::make_shared<ImVector<ImWchar>>();
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(io.Fonts->GetGlyphRangesDefault());
    // Both ends are passed, so the UTF-8 text needs no terminating zero.
    builder.AddText(glyphs.data(), glyphs.data() + glyphs.size());
    builder.BuildRanges(ranges.get());
    _ranges.push_back(ranges);
    ImFontConfig config;
    // One font file can hold several faces; this picks the one that was found.
    config.FontNo = face->Index();
    // ImGui keeps the pointer to the ranges without copying them, which is why they were stored in
    // _ranges first.
    ImFont* font = io.Fonts->AddFontFromFileTTF(face->Path().c_str(), pixels, &config, ranges->Data);
    if (!font) {
        Log::Warning("@ImGuiLayer->AddFont " + face->Path() + " could not be read; using ImGui's own font");
        return io.Fonts->AddFontDefault();
    }
    return font;
}

bool ImGuiLayer::Filter(const SDL_Event& event) {
    // While hidden, ImGui sees no events at all and the game gets every one.
    if (!_shown) return false;
    // ImGui is told of each event, even one the game gets as well; the capture flags below were
    // settled by ImGui's latest frame.
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // The console's own key stays the game's, so it can hide the console again.
        if (event.key.keysym.sym == SDLK_F12) return false;
        return io.WantCaptureKeyboard;
    case SDL_TEXTINPUT: return io.WantTextInput;
    default: return false;
    }
}

void ImGuiLayer::Render() {
    // An empty std::function would throw when called. While hidden the atlas is not built either,
    // so that cost waits for the first showing.
    if (!_shown || !_draw) return;
    // The first call builds and uploads the atlas, reading the font files and _ranges, so nothing
    // may be freed before it.
    ImGui_ImplOpenGL3_NewFrame();
    if (!_fontsUploaded) {
        // The atlas is on the GPU now: the font files (a CJK one is 19 MB) and the CPU copy of
        // the atlas are no longer needed.
        _fontsUploaded = true;
        ImGui::GetIO().Fonts->ClearInputData();
        ImGui::GetIO().Fonts->ClearTexData();
        _ranges.clear();
    }
    // Supplies the window size and elapsed time that ImGui::NewFrame needs.
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    _draw();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

ImGuiLayer::GraphicsInfo ImGuiLayer::Graphics() const {
    auto text = [](GLenum name) {
        // Null without a current GL context, and a std::string must not be built from null.
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        return std::string(s ? s : "unknown");
    };
    return {text(GL_RENDERER), text(GL_VENDOR), text(GL_VERSION)};
}

} // namespace eng
