#pragma once
// Lets container bindings take assets and object templates by resource path
// (FromResource, FromComponentInNewTemplate) from an asset library. While it
// lives, the container's resource hooks point at the library; only the asset
// types registered here can be bound that way. A file that is missing or
// malformed throws the library's ContentError, which names it.
//
//   ContainerResources resources(engine.Get<AssetLibrary>());
//   resources.Register<GameSettings>();
#include <typeindex>
#include <unordered_map>

#include "engine/assets/AssetLibrary.h"
#include "engine/di/ResourceHooks.h"

namespace engine {

class ContainerResources {
public:
    explicit ContainerResources(AssetLibrary& library);
    ~ContainerResources();
    ContainerResources(const ContainerResources&) = delete;
    ContainerResources& operator=(const ContainerResources&) = delete;

    template <class T>
    void Register() {
        kinds_.insert_or_assign(std::type_index(typeid(T)), AssetKindOf<T>());
    }

private:
    AssetLibrary& library_;
    std::unordered_map<std::type_index, AssetKind> kinds_;
    di::ResourceLoader previousLoader_;
    di::TemplateInstantiator previousInstantiator_;
};

}  // namespace engine
