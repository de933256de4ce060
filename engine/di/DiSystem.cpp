#include "engine/di/DiSystem.h"

#include "engine/core/Engine.h"

namespace engine::di {

DiSystem::DiSystem(Engine& engine) : engine_(engine) {}

DiSystem::~DiSystem() {
    // Children first: a container's dependents must not outlive it.
    while (!containers_.empty()) containers_.pop_back();
}

void DiSystem::AddProjectInstaller(std::unique_ptr<Installer> installer) {
    if (project_)
        throw CompositionError(
            "Project installers must be added before the project container is built");
    projectInstallers_.push_back(std::move(installer));
}

Container& DiSystem::Project() {
    if (project_) return *project_;
    // Made again it would run its start-up a second time, during shutdown.
    if (projectTornDown_) throw CompositionError("The project container has been torn down");
    auto owned = std::make_unique<Container>(nullptr, &engine_.scenes().PersistentScene());
    for (const auto& installer : projectInstallers_) installer->InstallBindings(*owned);
    owned->Build();
    project_ = owned.get();
    containers_.insert(containers_.begin(), std::move(owned));
    return *project_;
}

Container& DiSystem::BuildSceneContainer(Scene& scene, std::span<Installer* const> installers,
                                         Container* parent) {
    if (FindSceneContainer(scene))
        throw CompositionError("The scene '" + scene.Name() + "' already has a container");
    Container& under = parent ? *parent : Project();
    // Owned from the start, so a failed build frees what it made.
    auto owned = std::make_unique<Container>(&under, &scene);
    for (Installer* installer : installers) installer->InstallBindings(*owned);
    owned->Build();
    containers_.push_back(std::move(owned));
    return *containers_.back();
}

Container* DiSystem::FindSceneContainer(const Scene& scene) const {
    for (const auto& c : containers_)
        if (c.get() != project_ && c->GetScene() == &scene && !c->IsDisposed()) return c.get();
    return nullptr;
}

template <class Fn>
void DiSystem::ForEachBuilt(Fn&& fn) {
    // A tick may unload a scene; its container is disposed at once but kept
    // until the pass ends, so the loop never touches a freed container.
    ++ticking_;
    for (size_t i = 0; i < containers_.size(); ++i) {
        Container& c = *containers_[i];
        if (c.IsBuilt() && !c.IsDisposed()) fn(c);
    }
    --ticking_;
    RemoveDisposed();
}

void DiSystem::FixedStep() {
    ForEachBuilt([](Container& c) { c.FixedTick(); });
}

void DiSystem::Update() {
    ForEachBuilt([](Container& c) { c.Tick(); });
}

void DiSystem::LateUpdate() {
    ForEachBuilt([](Container& c) { c.LateTick(); });
}

void DiSystem::OnSceneUnloading(Scene& scene) {
    // Newest first; Dispose takes each container's children down before it.
    for (size_t i = containers_.size(); i-- > 0;)
        if (containers_[i]->GetScene() == &scene) containers_[i]->Dispose();
    RemoveDisposed();
}

void DiSystem::RemoveDisposed() {
    if (ticking_ > 0) return;
    for (size_t i = containers_.size(); i-- > 0;)
        if (containers_[i]->IsDisposed()) {
            if (containers_[i].get() == project_) {
                project_ = nullptr;
                projectTornDown_ = true;
            }
            containers_.erase(containers_.begin() + static_cast<std::ptrdiff_t>(i));
        }
}

}  // namespace engine::di
