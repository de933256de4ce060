#pragma once
// The objects a template or scene file describes, read and checked whole so
// that building them cannot fail half-way, and built any number of times.
//
// One object in JSON (every key but "name" may be left out):
//   {"name": "Cup", "tag": "Untagged", "layer": 0, "active": true,
//    "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//    "components": [{"type": "Cup", "enabled": true, "fields": {"animationTime": 0.5}}],
//    "children": [ ...objects... ]}
// Rotation is Euler degrees. A template file is one such object; a scene file
// is {"objects": [ ...root objects... ]}. Objects nest at most kMaxDepth deep.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Scene.h"

namespace engine {

class ObjectTree {
public:
    struct ComponentEntry {
        ComponentType type;
        bool enabled;
        ComponentType::Applier apply;
    };
    struct Node {
        std::string name;
        std::string path;  // names from the top of the file, for messages
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        int parent = -1;
        std::vector<int> children;
        std::vector<ComponentEntry> components;
    };

    // A template: one root object; references name paths below it.
    static ObjectTree ReadTemplate(const Json& file, FieldReader& reader);
    // A scene file: several roots; a reference's first name is a root's.
    static ObjectTree ReadScene(const Json& file, FieldReader& reader);

    // Makes every object in `scene`, the roots under `parent` if one is given
    // (it must belong to `scene`), and wakes them once all exist and hold
    // their field values. Returns the objects in file order, roots among them.
    std::vector<GameObject*> Build(Scene& scene, Transform* parent) const;

    const std::vector<Node>& Nodes() const { return nodes_; }
    // Whether some object of the tree has a component that is a T.
    template <class T>
    bool AnyObjectHas() const {
        for (const Node& node : nodes_)
            for (const ComponentEntry& c : node.components)
                if (c.type.Type() == typeid(T) || ThrowsPointerTo<T>(c.type.ThrowPointer()))
                    return true;
        return false;
    }
    const std::vector<int>& Roots() const { return roots_; }
    // The object at a path of names ('/' between them); kNone or kAmbiguous if not one.
    static constexpr int kNone = -1, kAmbiguous = -2;
    // Deeper trees are refused: reading and building them recurse.
    static constexpr int kMaxDepth = 64;
    int Find(std::string_view path) const;
    // The same below object `node` ("" is `node` itself).
    int FindBelow(int node, std::string_view path) const;

private:
    struct PendingFields {
        int node;
        size_t component;
        const Json* fields;
    };
    int ReadNode(const Json& value, int parent, int depth, const std::string& where,
                 FieldReader& reader, std::vector<PendingFields>& pending);
    void ReadFields(const std::vector<PendingFields>& pending, FieldReader& reader);
    // Follows `path` from `at` (kNone: from the roots).
    int Walk(int at, std::string_view path) const;

    bool singleRoot_ = true;
    std::vector<Node> nodes_;
    std::vector<int> roots_;
};

}  // namespace engine
