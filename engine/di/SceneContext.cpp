/*
 * Builds the scene's container on waking and asks DiSystem for it on each later request, keeping
 * only a flag here.
 */
#include "engine/di/SceneContext.h"

#include "engine/core/Engine.h"
#include "engine/di/DiSystem.h"

namespace engine::di {

Container* SceneContext::GetContainer() const {
    if (!built_) return nullptr;
    return engine().Get<DiSystem>().FindSceneContainer(scene());
}

void SceneContext::Awake() {
    DiSystem& system = engine().Get<DiSystem>();
    Container* parent = nullptr;
    if (!parentSceneName_.empty()) {
        Scene* parentScene = scene().manager().GetSceneByName(parentSceneName_);
        parent = parentScene ? system.FindSceneContainer(*parentScene) : nullptr;
        // A parent scene that is missing and one without a container both end here; an empty name
        // skips this and leaves the parent null.
        if (!parent)
            throw CompositionError("The scene '" + scene().Name() + "' needs the container of '" +
                                   parentSceneName_ + "', which is not loaded");
    }
    std::vector<Installer*> installers;
    for (const auto& installer : installers_) installers.push_back(installer.get());
    system.BuildSceneContainer(scene(), installers, parent);
    // Set last, so a throw above leaves GetContainer returning null.
    built_ = true;
}

}  // namespace engine::di
