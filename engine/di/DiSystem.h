#pragma once
// Keeps the containers of a run and drives them from the frame loop: the
// project-wide container (made on first use, its objects in the scene that
// survives loads), one container per scene under it or under another
// scene's, the per-frame ticks of every built container, and tear-down of a
// scene's container (and those made under it) when its scene unloads.
//
//   auto& di = engine.Get<di::DiSystem>();
//   di.AddProjectInstaller<ProjectMonoInstaller>();
//   Container& game = di.BuildSceneContainer(gameScene, {&gameInstaller});
//   Container& ui = di.BuildSceneContainer(uiScene, {&uiInstaller}, &game);  // sees Game
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/System.h"
#include "engine/di/Container.h"
#include "engine/di/Installer.h"

namespace engine {
class Engine;
}

namespace engine::di {

class DiSystem final : public System {
public:
    // Ticks run after the components' Update, LateUpdate and FixedUpdate.
    static constexpr int kOrder = 0;

    explicit DiSystem(Engine& engine);
    ~DiSystem() override;

    // Installers for the project-wide container, run when it is first needed.
    template <class I, class... A>
    I& AddProjectInstaller(A&&... args) {
        auto owned = std::make_unique<I>(std::forward<A>(args)...);
        I& ref = *owned;
        AddProjectInstaller(std::move(owned));
        return ref;
    }
    void AddProjectInstaller(std::unique_ptr<Installer> installer);
    // Builds the project container on first call.
    Container& Project();
    bool HasProject() const { return project_ != nullptr; }

    // Makes, installs and builds the container of `scene`, under `parent`
    // (another scene's container, whose bindings it then sees) or else under
    // the project's. A scene has at most one container.
    Container& BuildSceneContainer(Scene& scene, std::span<Installer* const> installers,
                                   Container* parent = nullptr);
    Container& BuildSceneContainer(Scene& scene, std::initializer_list<Installer*> installers,
                                   Container* parent = nullptr) {
        return BuildSceneContainer(scene, std::span<Installer* const>(installers), parent);
    }
    Container* FindSceneContainer(const Scene& scene) const;

    void FixedStep() override;
    void Update() override;
    void LateUpdate() override;
    void OnSceneUnloading(Scene& scene) override;

private:
    template <class Fn>
    void ForEachBuilt(Fn&& fn);
    void RemoveDisposed();

    Engine& engine_;
    std::vector<std::unique_ptr<Installer>> projectInstallers_;
    Container* project_ = nullptr;
    bool projectTornDown_ = false;
    std::vector<std::unique_ptr<Container>> containers_;  // parents before children
    int ticking_ = 0;
};

}  // namespace engine::di
