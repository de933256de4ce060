/*
 * Reads a template or scene file into a flat list of nodes and builds live objects from it.
 * Reading takes two passes: ReadNode checks the structure and stores nodes parent first, putting
 * component fields aside, then ReadFields decodes those once references can be looked up in the
 * finished tree. Build likewise creates the objects first, then applies field values, then wakes
 * them. Node indices tie it all together: they serve as references, parent links and positions in
 * the list Build returns.
 */
#include "engine/assets/ObjectTree.h"

#include <initializer_list>
#include <stdexcept>

#include "engine/assets/AssetLibrary.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

// Refuses misspelled keys, which ReadKey and FindList would otherwise take for absent ones and
// silently replace with defaults. An empty object passes.
void CheckKeys(const Json& object, std::initializer_list<std::string_view> known,
               FieldReader& reader) {
    for (const auto& [key, value] : object.items()) {
        bool found = false;
        for (std::string_view k : known) found = found || k == key;
        if (found) continue;
        std::string list;
        for (std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
        auto at = reader.Field(key);
        reader.Fail("unknown key (known: " + list + ")");
    }
}

// The fallback stands in for an absent key only; an explicit null still goes to the codec.
template <class V>
V ReadKey(const Json& object, const char* key, V fallback, FieldReader& reader) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    auto at = reader.Field(key);
    return FieldCodec<V>::Read(*it, reader);
}

// Returns a pointer into the caller's JSON, or nullptr when the key is absent. An empty list is
// not null, which lets ReadScene accept "objects": [] but refuse a file without the key.
const Json* FindList(const Json& object, const char* key, FieldReader& reader) {
    auto it = object.find(key);
    if (it == object.end()) return nullptr;
    auto at = reader.Field(key);
    if (!it->is_array()) reader.Expected("a list", *it);
    return &*it;
}

// Points the reader's references at a tree while its fields are read.
class TreeScope {
public:
    TreeScope(FieldReader& reader, const ObjectTree& tree) : reader_(reader) {
        reader_.SetTree(&tree);
    }
    // Runs on a throw too, so the reader does not keep pointing at a tree that is local to
    // ReadTemplate or ReadScene.
    ~TreeScope() { reader_.SetTree(nullptr); }
    TreeScope(const TreeScope&) = delete;
    TreeScope& operator=(const TreeScope&) = delete;

private:
    FieldReader& reader_;
};

}  // namespace

ObjectTree ObjectTree::ReadTemplate(const Json& file, FieldReader& reader) {
    ObjectTree tree;
    // Holds pointers into `file`, so it is used up before this function returns.
    std::vector<PendingFields> pending;
    tree.ReadNode(file, -1, 0, "", reader, pending);
    tree.ReadFields(pending, reader);
    return tree;
}

ObjectTree ObjectTree::ReadScene(const Json& file, FieldReader& reader) {
    ObjectTree tree;
    // Set before any fields are read, because Find uses it to decide where a reference's first
    // name is looked up.
    tree.singleRoot_ = false;
    if (!file.is_object()) reader.Expected("{\"objects\": [...]}", file);
    CheckKeys(file, {"objects"}, reader);
    const Json* objects = FindList(file, "objects", reader);
    if (!objects) reader.Fail("a scene file needs \"objects\"");
    std::vector<PendingFields> pending;
    for (size_t i = 0; i < objects->size(); ++i)
        tree.ReadNode((*objects)[i], -1, 0, "objects[" + std::to_string(i) + "]", reader, pending);
    tree.ReadFields(pending, reader);
    return tree;
}

// Adds one object and, by recursion, its children, and returns its index. `where` locates the
// object by position, such as "objects[2]", until its name is known and its path can take over.
int ObjectTree::ReadNode(const Json& value, int parent, int depth, const std::string& where,
                         FieldReader& reader, std::vector<PendingFields>& pending) {
    auto unnamed = reader.Object(where);
    // A root has depth 0, so depth 64 is accepted and 65 refused, before any further recursion.
    if (depth > kMaxDepth)
        reader.Fail("objects nest more than " + std::to_string(kMaxDepth) + " deep");
    if (!value.is_object()) reader.Expected("an object", value);
    std::string name;
    {
        auto at = reader.Field("name");
        auto it = value.find("name");
        if (it == value.end()) reader.Fail("every object needs a name");
        name = FieldCodec<std::string>::Read(*it, reader);
        // Walk splits paths at '/' and an empty path means the starting object, so such names
        // could not be referred to.
        if (name.empty() || name.find('/') != std::string::npos)
            reader.Fail("a name must not be empty nor hold '/'");
    }
    Node node;
    // Built before the name is moved away. A child "Handle" of root "Cup" gets "Cup/Handle".
    node.path = parent < 0 ? name : nodes_[parent].path + "/" + name;
    node.name = std::move(name);
    node.parent = parent;
    auto named = reader.Object(node.path);
    CheckKeys(value, {"name", "tag", "layer", "active", "transform", "components", "children"},
              reader);
    node.tag = ReadKey<std::string>(value, "tag", node.tag, reader);
    node.layer = ReadKey<int>(value, "layer", node.layer, reader);
    if (node.layer < 0 || node.layer > 31) {
        auto at = reader.Field("layer");
        reader.Fail("a layer is 0 to 31");
    }
    node.active = ReadKey<bool>(value, "active", node.active, reader);
    if (auto it = value.find("transform"); it != value.end()) {
        auto at = reader.Field("transform");
        if (!it->is_object()) reader.Expected("an object", *it);
        CheckKeys(*it, {"position", "rotation", "scale"}, reader);
        node.position = ReadKey<glm::vec3>(*it, "position", node.position, reader);
        node.rotation =
            Transform::FromEuler(ReadKey<glm::vec3>(*it, "rotation", glm::vec3(0.0f), reader));
        node.scale = ReadKey<glm::vec3>(*it, "scale", node.scale, reader);
    }
    // The place this node will take. It stays right because nothing is added to nodes_ before the
    // push_back below; children are read after it.
    const int index = static_cast<int>(nodes_.size());

    if (const Json* components = FindList(value, "components", reader)) {
        for (size_t i = 0; i < components->size(); ++i) {
            const Json& c = (*components)[i];
            std::string typeName;
            {
                // Until the type is known the place reads "components[2]"; the block ends these
                // scopes so that later fields are not prefixed with it.
                auto at = reader.Field("components");
                auto element = reader.Element(i);
                if (!c.is_object()) reader.Expected("a component object", c);
                auto type = c.find("type");
                if (type == c.end()) reader.Fail("every component needs a type");
                typeName = FieldCodec<std::string>::Read(*type, reader);
            }
            auto inComponent = reader.Component(typeName);
            const ComponentType* type = reader.library().Components().Find(typeName);
            if (!type) reader.Fail("unknown component type");
            // Found only as the built objects wake, where the error could name no file.
            if (type->NeedsRootObject() && parent >= 0)
                reader.Fail("belongs on a root object: it keeps its object across scene loads");
            CheckKeys(c, {"type", "enabled", "fields"}, reader);
            const bool enabled = ReadKey<bool>(c, "enabled", true, reader);
            auto fields = c.find("fields");
            // components.size() is the index the entry gets from the push_back that follows, so
            // the order of the two matters.
            pending.push_back(
                {index, node.components.size(), fields == c.end() ? nullptr : &*fields});
            node.components.push_back({*type, enabled, {}});
        }
    }
    const Json* children = FindList(value, "children", reader);

    // Stored before its children, so a parent's index is smaller than its child's. Build relies on
    // that.
    nodes_.push_back(std::move(node));
    if (parent < 0)
        roots_.push_back(index);
    else
        nodes_[static_cast<size_t>(parent)].children.push_back(index);

    if (children) {
        // A copy, since the recursive calls grow nodes_ and may move the node this path belongs
        // to.
        const std::string path = nodes_[static_cast<size_t>(index)].path;
        for (size_t i = 0; i < children->size(); ++i)
            ReadNode((*children)[i], index, depth + 1,
                     path + "/children[" + std::to_string(i) + "]", reader, pending);
    }
    return index;
}

void ObjectTree::ReadFields(const std::vector<PendingFields>& pending, FieldReader& reader) {
    // After the whole tree is known, so references may point anywhere in it.
    TreeScope tree(reader, *this);
    for (const PendingFields& p : pending) {
        ComponentEntry& entry = nodes_[static_cast<size_t>(p.node)].components[p.component];
        // The entry's `apply` stays empty here, and Build skips such components, leaving them with
        // their type's own values.
        if (!p.fields) continue;
        auto object = reader.Object(nodes_[static_cast<size_t>(p.node)].path);
        // Has to follow SetTree, which resets the node to -1; FindBelowObject starts from this
        // object.
        reader.SetObjectNode(p.node);
        auto component = reader.Component(entry.type.Name());
        entry.apply = entry.type.Read(*p.fields, reader);
    }
}

// In a template the search starts below the root, so the root's own name is left out: "Handle",
// not the "Cup/Handle" that messages show. In a scene file the first name is a root's, and an
// empty path finds nothing.
int ObjectTree::Find(std::string_view path) const {
    if (roots_.empty()) return kNone;
    if (path.empty()) return singleRoot_ ? roots_.front() : kNone;
    return Walk(singleRoot_ ? roots_.front() : kNone, path);
}

int ObjectTree::FindBelow(int node, std::string_view path) const {
    if (node < 0 || static_cast<size_t>(node) >= nodes_.size()) return kNone;
    return path.empty() ? node : Walk(node, path);
}

// Takes one name per round. For "A/B", start goes 0, 2, 4 and the loop ends past size 3. A
// trailing slash, as in "A/", leaves start equal to the size and gives one more round with an
// empty name, which matches no object.
int ObjectTree::Walk(int at, std::string_view path) const {
    for (size_t start = 0; start <= path.size();) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view name = path.substr(start, end - start);
        const std::vector<int>& candidates =
            at == kNone ? roots_ : nodes_[static_cast<size_t>(at)].children;
        int found = kNone;
        for (int c : candidates)
            if (nodes_[static_cast<size_t>(c)].name == name) {
                // Twins at any step make the path ambiguous, even if just one of them has the rest
                // of it.
                if (found != kNone) return kAmbiguous;
                found = c;
            }
        if (found == kNone) return kNone;
        at = found;
        start = end + 1;
    }
    return at;
}

// Leaves the tree unchanged, so it can be called again for more copies. `made` runs parallel to
// nodes_, which is what turns a stored index into the new object.
std::vector<GameObject*> ObjectTree::Build(Scene& scene, Transform* parent) const {
    if (parent && &parent->gameObject().scene() != &scene)
        throw std::logic_error("ObjectTree::Build: the parent belongs to another scene");
    std::vector<GameObject*> made(nodes_.size(), nullptr);
    // Holds back waking until Wake below, so hooks do not see objects whose fields or references
    // are still unset.
    Scene::BuildScope hold(scene);
    try {
        std::vector<std::pair<Component*, const ComponentEntry*>> filled;
        for (size_t i = 0; i < nodes_.size(); ++i) {
            const Node& n = nodes_[i];
            // The parent's entry is already filled, as parents come first in nodes_.
            Transform* p =
                n.parent < 0 ? parent : &made[static_cast<size_t>(n.parent)]->transform();
            GameObject& o = scene.CreateObject(n.name, p);
            made[i] = &o;
            o.SetTag(n.tag);
            o.SetLayer(n.layer);
            o.transform().SetLocalPosition(n.position);
            o.transform().SetLocalRotation(n.rotation);
            o.transform().SetLocalScale(n.scale);
            if (!n.active) o.SetActive(false);
            for (const ComponentEntry& c : n.components) {
                Component& added = o.AddComponent(c.type.Create(), c.type.Ticks());
                if (!c.enabled) added.SetEnabled(false);
                if (c.apply) filled.emplace_back(&added, &c);
            }
        }
        // Applied after the whole loop because a reference may point at an object later in the
        // file. `links` views `made` without copying, so `made` must not be resized while it is in
        // use.
        const ObjectLinks links(made);
        for (auto& [component, entry] : filled) entry->apply(*component, links);
    } catch (...) {
        // Nothing has woken yet, so the objects go without any hook running.
        for (int root : roots_)
            if (GameObject* o = made[static_cast<size_t>(root)])
                scene.manager().DestroyImmediate(*o);
        throw;
    }
    // Outside the try, because the cleanup above counts on nothing having woken.
    hold.Wake();
    return made;
}

}  // namespace engine
