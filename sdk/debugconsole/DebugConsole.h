#pragma once
// The debug console's actions: named callables that testers pick from the
// overlay (the backquote key in the window) and scripted runs call by name.
// It works the same headless; the overlay only presents it.
//
//   auto& console = engine.Get<sdk::DebugConsole>();
//   console.AddAction("WinStage", [] { LevelController::Instance->WinCurrentStage(); });
//   console.Run("WinStage");
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/System.h"

namespace engine {
class Engine;
}

namespace sdk {

class DebugConsole final : public engine::System {
  public:
    static constexpr int kOrder = 900;
    using Action = std::function<void()>;

    explicit DebugConsole(engine::Engine& /*engine*/) {}

    // Throws std::invalid_argument for an empty name or action and
    // std::logic_error for a name already taken.
    void AddAction(std::string name, Action action);
    bool RemoveAction(std::string_view name);
    bool HasAction(std::string_view name) const;
    // In the order they were added.
    std::vector<std::string> ActionNames() const;
    // Runs the named action; an unknown name is logged and answered with false.
    // The action may add or remove actions, itself included.
    bool Run(std::string_view name);

    // Whether the overlay shows; the window toggles it with the backquote key.
    bool IsOpen() const { return open_; }
    void SetOpen(bool open) { open_ = open; }
    void Toggle() { open_ = !open_; }

  private:
    struct Entry {
        std::string name;
        Action action;
    };
    std::vector<Entry> actions_;
    bool open_ = false;
};

}  // namespace sdk
