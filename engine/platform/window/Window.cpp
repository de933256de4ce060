/*
 * Starts SDL, the window and the GL context in that order and tears them down in reverse. A
 * failure in Open after SDL has started goes through Close, which releases just what the members
 * say exists, so Open can be tried again. Sizes are asked of SDL at each call rather than stored,
 * so they follow a resize, and they are zero while no window is open.
 */
#include "engine/platform/window/Window.h"

#include <dlfcn.h>
#include <link.h>

#include <string_view>

#include <epoxy/gl.h>

#include "engine/core/Log.h"

namespace engine::platform {
namespace {

// Keeps the GL driver's libraries loaded once a context has used them:
// Mesa keeps allocations in its globals, so unloading it on close makes them
// look leaked, and a window opened later would load LLVM all over again.
void PinGlDriver() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
            // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path
            // is the name.
            const std::string_view name = path.substr(path.find_last_of('/') + 1);
            // RTLD_NOLOAD finds only a library that is already loaded, and RTLD_NODELETE then
            // keeps it mapped whatever is closed later.
            if (name.starts_with("libGL") || name.starts_with("libEGL") ||
                name.find("_dri.so") != std::string_view::npos)
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            // Zero goes on to the next library; another value would end the walk.
            return 0;
        },
        nullptr);
}

}  // namespace

bool Window::Open(const WindowOptions& options) {
    if (IsOpen()) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("Cannot start SDL video: {}", SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    // The GL attributes must be set before the window is created, because SDL picks its pixel
    // format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // A side of 0 becomes 1 and a side of 10000 becomes 8192.
    const glm::ivec2 size = glm::clamp(options.size, glm::ivec2(1), glm::ivec2(kMaxWindowSide));
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, size.x, size.y,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error("Cannot open a window: {}", SDL_GetError());
        Close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Log::Error("Cannot make an OpenGL 3.3 core context: {}", SDL_GetError());
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    PinGlDriver();
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync)
        Log::Info("Vsync is not available: {}", SDL_GetError());
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    Log::Info("OpenGL {} on {}, SDL video driver {}{}",
              reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)), driver,
              driver == "offscreen" ? " (no display: the window is not shown)" : "");
    return true;
}

void Window::Close() {
    // The context goes before its window, and both before SDL itself. Clearing the members makes a
    // second call harmless, as when the destructor follows an explicit Close.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    if (sdlStarted_) SDL_Quit();
    sdlStarted_ = false;
}

glm::ivec2 Window::Size() const {
    glm::ivec2 s(0);
    if (window_) SDL_GetWindowSize(window_, &s.x, &s.y);
    return s;
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 s(0);
    if (window_) SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
    return s;
}

glm::vec2 Window::PixelRatio() const {
    const glm::ivec2 points = Size();
    const glm::ivec2 pixels = DrawableSize();
    // Avoids dividing by zero when there is no window. Otherwise 540 points shown with 1080 pixels
    // give 2.
    if (points.x <= 0 || points.y <= 0) return glm::vec2(1.0f);
    return glm::vec2(pixels) / glm::vec2(points);
}

}  // namespace engine::platform
