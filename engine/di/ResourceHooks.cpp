/*
 * Holds two process-wide hooks, empty until set, and forwards load and instantiate requests to
 * them, turning a missing hook or a null result into a CompositionError so callers need no null
 * check.
 */
#include "engine/di/ResourceHooks.h"

#include <utility>

#include "engine/di/CompositionError.h"
#include "engine/di/TypeName.h"

namespace engine::di {
namespace {

// Constructed on first call, so a hook can be set even while another file's statics are still
// being initialized.
ResourceLoader& Loader() {
    static ResourceLoader loader;
    return loader;
}

TemplateInstantiator& Instantiator() {
    static TemplateInstantiator instantiator;
    return instantiator;
}

}  // namespace

// An empty function unregisters the hook, and the next LoadResource then throws.
ResourceLoader SetResourceLoader(ResourceLoader loader) {
    return std::exchange(Loader(), std::move(loader));
}

TemplateInstantiator SetTemplateInstantiator(TemplateInstantiator instantiator) {
    return std::exchange(Instantiator(), std::move(instantiator));
}

std::shared_ptr<void> LoadResource(std::type_index type, const std::string& path) {
    if (!Loader()) throw CompositionError("No resource loader is registered");
    // The pointer carries no static type, so the caller must cast it back to exactly the type
    // requested here.
    std::shared_ptr<void> asset = Loader()(type, path);
    if (!asset) throw CompositionError("No '" + TypeName(type) + "' resource at '" + path + "'");
    return asset;
}

GameObject& InstantiateTemplate(Scene& scene, const std::string& path) {
    if (!Instantiator()) throw CompositionError("No template instantiator is registered");
    GameObject* root = Instantiator()(scene, path);
    if (!root) throw CompositionError("No object template at '" + path + "'");
    return *root;
}

}  // namespace engine::di
