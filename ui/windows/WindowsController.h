#pragma once
// The window manager: the registry of window controllers by class and the
// stack of opened windows, the top one in front. Code opens and closes
// windows through the commands (commands/), not through this class directly.
//
//   windows.RegisterWindow<MainScreenWindowController>(mainScreen);
//   windows.ShowWindow<MainScreenWindowController>();       // [main]
//   windows.ShowModalWindow<AppUpdateWindowController>();   // [main, update], main still shown
//   windows.HideWindow();                                   // [main]
//
// Registering a class twice, or showing one never registered, is a
// programming error: std::logic_error with the class's simple name.
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "ui/screens/base/BaseWindowController.h"

namespace UI::Windows::WindowsController {

class WindowsController {
public:
    using BaseWindowController = UI::Screens::Base::BaseWindowController;

    template <class T>
    void RegisterWindow(BaseWindowController& controller) {
        RegisterWindow(typeid(T), controller);
    }
    // Opens T in place of the front window, which is hidden but stays on the stack.
    template <class T>
    void ShowWindow() {
        if (!openedWindows.empty()) openedWindows.back()->HideWindow();
        Show(typeid(T));
    }
    // Opens T over the front window, which stays visible.
    template <class T>
    void ShowModalWindow() {
        Show(typeid(T));
    }
    // Closes the front window and shows the one below again.
    void HideWindow();

    // The stack from bottom to top.
    const std::vector<BaseWindowController*>& OpenedWindows() const { return openedWindows; }
    // The controllers' own class names, bottom to top, as the state line lists them.
    std::vector<std::string> OpenedWindowNames() const;
    // The registered controllers' class names, in the order they were registered.
    const std::vector<std::string>& RegisteredWindowNames() const { return registeredNames; }

private:
    void RegisterWindow(std::type_index type, BaseWindowController& controller);
    void Show(std::type_index type);

    // Controllers are owned by the container that made them.
    std::unordered_map<std::type_index, BaseWindowController*> windows;
    std::vector<BaseWindowController*> openedWindows;
    std::vector<std::string> registeredNames;
};

}  // namespace UI::Windows::WindowsController
