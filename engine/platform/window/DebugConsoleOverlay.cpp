#include "engine/platform/window/DebugConsoleOverlay.h"

#include <imgui.h>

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

void DebugConsoleOverlay::Draw() {
    if (!console_.IsOpen()) return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(320, 360), ImGuiCond_FirstUseEver);
    bool open = true;
    if (ImGui::Begin("Debug console", &open)) {
        const auto names = console_.ActionNames();
        if (names.empty()) ImGui::TextUnformatted("No actions registered.");
        for (const std::string& name : names)
            if (ImGui::Button(name.c_str(), ImVec2(-1.0f, 0.0f))) picked_ = name;
    }
    ImGui::End();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    if (!open) console_.SetOpen(false);
    // Run after drawing: the action may change the action list or close the console.
    if (!picked_.empty()) {
        const std::string name = std::move(picked_);
        picked_.clear();
        console_.Run(name);
    }
}

}  // namespace engine::platform
