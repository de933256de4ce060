#include "engine/platform/window/DebugConsoleOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <stdexcept>

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include "engine/platform/window/Window.h"
#include "sdk/debugconsole/DebugConsole.h"

namespace engine::platform {

DebugConsoleOverlay::DebugConsoleOverlay(Window& window, sdk::DebugConsole& console)
    : console_(console) {
    // Dear ImGui keeps one current context per process.
    if (ImGui::GetCurrentContext())
        throw std::logic_error("Only one debug console overlay at a time");
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini left in the working directory
    io.LogFilename = nullptr;
    const float scale = window.PixelRatio().y;
    io.FontGlobalScale = scale > 0.0f ? scale : 1.0f;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window.Handle(), window.Context());
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

DebugConsoleOverlay::~DebugConsoleOverlay() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool DebugConsoleOverlay::IsToggleKey(const SDL_Event& e) {
    return e.type == SDL_KEYDOWN && e.key.repeat == 0 &&
           (e.key.keysym.sym == SDLK_BACKQUOTE || e.key.keysym.scancode == SDL_SCANCODE_GRAVE);
}

bool DebugConsoleOverlay::Handle(const SDL_Event& e) {
    if (IsToggleKey(e)) {
        console_.Toggle();
        return true;
    }
    if (!console_.IsOpen()) return false;
    // The backquote's own text event would otherwise land in the overlay.
    if (e.type == SDL_TEXTINPUT && e.text.text[0] == '`' && e.text.text[1] == '\0') return true;
    ImGui_ImplSDL2_ProcessEvent(&e);
    const ImGuiIO& io = ImGui::GetIO();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
            return io.WantCaptureMouse;
        default:
            return false;
    }
}

void DebugConsoleOverlay::Draw(float pulse) {
    const bool console = console_.IsOpen();
    if (!console && pulse <= 0.0f) return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    if (pulse > 0.0f) DrawPulse(pulse);
    bool open = true;
    if (console) DrawConsoleWindow(open);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    if (!console) return;
    if (!open) console_.SetOpen(false);
    // Run after drawing: the action may change the action list or close the console.
    if (!picked_.empty()) {
        const std::string name = std::move(picked_);
        picked_.clear();
        console_.Run(name);
    }
}

void DebugConsoleOverlay::DrawConsoleWindow(bool& open) {
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(320, 360), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Debug console", &open)) {
        const auto names = console_.ActionNames();
        if (names.empty()) ImGui::TextUnformatted("No actions registered.");
        for (const std::string& name : names)
            if (ImGui::Button(name.c_str(), ImVec2(-1.0f, 0.0f))) picked_ = name;
    }
    ImGui::End();
}

void DebugConsoleOverlay::DrawPulse(float pulse) {
    // Four strips along the edges, white at the edge fading to nothing inward:
    // a soft vignette that never hides the middle of the table.
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    const float band = 0.06f * std::min(size.x, size.y);
    const ImU32 edge = ImGui::GetColorU32(ImVec4(1.0f, 1.0f, 1.0f, std::min(pulse, 1.0f)));
    const ImU32 none = ImGui::GetColorU32(ImVec4(1.0f, 1.0f, 1.0f, 0.0f));
    ImDrawList& draw = *ImGui::GetForegroundDrawList();
    // Corners clockwise from the top left: upper left, upper right, lower right, lower left.
    draw.AddRectFilledMultiColor(ImVec2(0, 0), ImVec2(size.x, band), edge, edge, none, none);
    draw.AddRectFilledMultiColor(ImVec2(0, size.y - band), size, none, none, edge, edge);
    draw.AddRectFilledMultiColor(ImVec2(0, 0), ImVec2(band, size.y), edge, none, none, edge);
    draw.AddRectFilledMultiColor(ImVec2(size.x - band, 0), size, none, edge, edge, none);
}

}  // namespace engine::platform
