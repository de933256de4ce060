#pragma once
// An object template: a tree of objects with their components and field
// values, loaded from a file under the assets root (AssetLibrary::Load) and
// instantiated any number of times. References between its objects point at
// the objects of each new instance.
#include <string>

#include "engine/assets/ObjectTree.h"

namespace engine {

class Template {
public:
    Template(std::string path, ObjectTree tree) : path_(std::move(path)), tree_(std::move(tree)) {}

    const std::string& Path() const { return path_; }
    const ObjectTree& Tree() const { return tree_; }

    // A new instance as a root of `scene`, woken once it is whole; returns its root.
    GameObject& Instantiate(Scene& scene) const;
    // A new instance under `parent`, in the parent's scene; the root's
    // authored pose is taken as local to the parent.
    GameObject& Instantiate(Transform& parent) const;

private:
    std::string path_;
    ObjectTree tree_;
};

}  // namespace engine
