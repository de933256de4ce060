/*
 * Keeps a lookup from class to controller and a stack of opened windows whose last element is in
 * front. Registration fills the lookup, Show finds a controller there and pushes it, and
 * HideWindow pops from the same stack. A class must be registered before it can be shown.
 */
#include "ui/windows/WindowsController.h"

#include <stdexcept>
#include <typeinfo>

#include "engine/di/TypeName.h"

namespace UI::Windows::WindowsController {

void WindowsController::RegisterWindow(std::type_index type, BaseWindowController& controller) {
    if (!windows.emplace(type, &controller).second)
        throw std::logic_error(engine::di::SimpleTypeName(type) +
                               " already registered in container");
    // Reached only for a new class, so a refused duplicate adds no second name here and leaves the
    // first controller in the map.
    registeredNames.push_back(engine::di::SimpleTypeName(type));
}

void WindowsController::Show(std::type_index type) {
    const auto it = windows.find(type);
    if (it == windows.end())
        throw std::logic_error(engine::di::SimpleTypeName(type) + " not registered in container");
    it->second->ShowWindow();
    openedWindows.push_back(it->second);
}

void WindowsController::HideWindow() {
    // With nothing open, closing is a quiet no-op.
    if (openedWindows.empty()) return;
    BaseWindowController* top = openedWindows.back();
    openedWindows.pop_back();
    top->HideWindow();
    // After a modal window closes, this calls ShowWindow on a window that was never hidden.
    if (!openedWindows.empty()) openedWindows.back()->ShowWindow();
}

std::vector<std::string> WindowsController::OpenedWindowNames() const {
    std::vector<std::string> names;
    names.reserve(openedWindows.size());
    // The name comes from the controller object, not from the key it was registered under.
    for (const BaseWindowController* controller : openedWindows)
        names.push_back(engine::di::SimpleTypeName(typeid(*controller)));
    return names;
}

}  // namespace UI::Windows::WindowsController
