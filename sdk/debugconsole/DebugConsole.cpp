/*
 * Keeps named actions in a vector in the order they were added and finds them by linear search.
 * AddAction refuses a name already present, so a name stands for one action at most, and Run and
 * RemoveAction rely on that.
 */
#include "sdk/debugconsole/DebugConsole.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"

namespace sdk {

void DebugConsole::AddAction(std::string name, Action action) {
    if (name.empty() || !action)
        throw std::invalid_argument("Debug action needs a name and a body");
    if (HasAction(name)) throw std::logic_error("Debug action registered twice");
    actions_.push_back(Entry{std::move(name), std::move(action)});
}

bool DebugConsole::RemoveAction(std::string_view name) {
    return std::erase_if(actions_, [&](const Entry& e) { return e.name == name; }) > 0;
}

bool DebugConsole::HasAction(std::string_view name) const {
    return std::any_of(actions_.begin(), actions_.end(),
                       [&](const Entry& e) { return e.name == name; });
}

std::vector<std::string> DebugConsole::ActionNames() const {
    std::vector<std::string> names;
    names.reserve(actions_.size());
    for (const Entry& e : actions_) names.push_back(e.name);
    return names;
}

bool DebugConsole::Run(std::string_view name) {
    for (const Entry& e : actions_)
        if (e.name == name) {
            // A copy, so the action survives removing itself.
            const Action action = e.action;
            action();
            // The action may have grown or shrunk actions_, which can leave e and the loop's
            // iterators dangling, so the loop must end here without touching them again.
            return true;
        }
    engine::Log::Error("No debug action named {}", name);
    return false;
}

}  // namespace sdk
