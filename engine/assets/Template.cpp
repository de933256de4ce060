/*
 * Makes object templates loadable as an asset kind and creates instances by building the stored
 * tree, either at a scene's root or under a parent.
 */
#include "engine/assets/Template.h"

namespace engine {
namespace {

std::shared_ptr<const void> ReadTemplateAsset(const Json& file, FieldReader& reader) {
    return std::make_shared<const Template>(reader.AssetPath(),
                                            ObjectTree::ReadTemplate(file, reader));
}

}  // namespace

AssetKind TemplateAssetKind() {
    return AssetKind{typeid(Template), &ReadTemplateAsset};
}

GameObject& Template::Instantiate(Scene& scene) const {
    // front() is taken unchecked, so the tree must build at least one object.
    return *tree_.Build(scene, nullptr).front();
}

GameObject& Template::Instantiate(Transform& parent) const {
    return *tree_.Build(parent.gameObject().scene(), &parent).front();
}

}  // namespace engine
