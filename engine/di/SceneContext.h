#pragma once
// The component that gives a scene its container: put it on the scene's
// first root object, so that it wakes before the rest of the scene; when it
// wakes it builds the container with its installers (the project container
// first, if that is not built yet) and injects the scene's components.
//
//   auto& context = root.AddComponent<di::SceneContext>();
//   context.AddInstaller<UiSceneInstaller>();
//   context.SetParentSceneName("Game");  // the Ui scene sees the Game scene's bindings
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/di/Installer.h"

namespace engine::di {

class Container;

class SceneContext final : public Component {
public:
    template <class I, class... A>
    I& AddInstaller(A&&... args) {
        auto owned = std::make_unique<I>(std::forward<A>(args)...);
        I& ref = *owned;
        installers_.push_back(std::move(owned));
        return ref;
    }
    // The loaded scene whose container this one is made under.
    void SetParentSceneName(std::string name) { parentSceneName_ = std::move(name); }

    // Null until the context has woken up, and after its scene unloads.
    Container* GetContainer() const;

    void Awake() override;

private:
    std::vector<std::unique_ptr<Installer>> installers_;
    std::string parentSceneName_;
    bool built_ = false;
};

}  // namespace engine::di
