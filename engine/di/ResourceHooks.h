#pragma once
// Where the container gets assets and object templates by resource path. The
// asset library registers both at start-up; the container only forwards, so
// it does not depend on how assets are stored. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace engine::di {

// Returns the asset of exactly `type` stored at `path`, or null when there is none.
using ResourceLoader =
    std::function<std::shared_ptr<void>(std::type_index type, const std::string& path)>;
// Makes a new instance of the object template at `path` in `scene` and returns
// its root object, or null when there is no such template.
using TemplateInstantiator = std::function<GameObject*(Scene& scene, const std::string& path)>;

// Each returns the hook it replaces, so a test can put the old one back.
ResourceLoader SetResourceLoader(ResourceLoader loader);
TemplateInstantiator SetTemplateInstantiator(TemplateInstantiator instantiator);

// Throw CompositionError when no hook is registered or nothing is at `path`.
std::shared_ptr<void> LoadResource(std::type_index type, const std::string& path);
GameObject& InstantiateTemplate(Scene& scene, const std::string& path);

}  // namespace engine::di
