#include "engine/assets/ContainerResources.h"

namespace engine {

ContainerResources::ContainerResources(AssetLibrary& library) : library_(library) {
    previousLoader_ = di::SetResourceLoader(
        [this](std::type_index type, const std::string& path) -> std::shared_ptr<void> {
            auto kind = kinds_.find(type);
            if (kind == kinds_.end()) return nullptr;
            // Bound assets are shared with the cache; the container hands out
            // references, as a settings object is one shared instance anyway.
            return std::const_pointer_cast<void>(library_.LoadErased(path, kind->second));
        });
    previousInstantiator_ =
        di::SetTemplateInstantiator([this](Scene& scene, const std::string& path) -> GameObject* {
            return &library_.Load<Template>(path)->Instantiate(scene);
        });
}

ContainerResources::~ContainerResources() {
    di::SetResourceLoader(std::move(previousLoader_));
    di::SetTemplateInstantiator(std::move(previousInstantiator_));
}

}  // namespace engine
