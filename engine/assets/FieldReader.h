#pragma once
// The context of reading one content file. It knows where reading is (file,
// object, component, field) so every rejection names the place, and it gives
// codecs what a value may point at: other assets by path, and the objects of
// the template being read.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

class AssetLibrary;
class FieldReader;
class GameObject;
class ObjectTree;

// What an asset type is to the library: its identity and how to make one from its file.
struct AssetKind {
    std::type_index type;
    std::shared_ptr<const void> (*read)(const Json& file, FieldReader& reader);
};

// The objects of one template instance, by their index in the template, so
// references read from the file can be pointed at the new objects.
class ObjectLinks {
public:
    ObjectLinks() = default;
    explicit ObjectLinks(std::span<GameObject* const> objects) : objects_(objects) {}
    GameObject* At(int node) const {
        return node >= 0 && static_cast<size_t>(node) < objects_.size() ? objects_[node] : nullptr;
    }

private:
    std::span<GameObject* const> objects_;
};

class FieldReader {
public:
    // `assetPath` names the file being read, relative to the assets root and without ".json".
    FieldReader(AssetLibrary& library, std::string assetPath)
        : library_(library), assetPath_(std::move(assetPath)), file_(assetPath_ + ".json") {}

    AssetLibrary& library() const { return library_; }
    const std::string& AssetPath() const { return assetPath_; }
    const std::string& File() const { return file_; }

    // Rejects the file at the current place.
    [[noreturn]] void Fail(std::string problem) const;
    [[noreturn]] void Expected(std::string_view what, const Json& got) const;

    // Marks where reading is until the scope ends: an object (its path in the
    // tree), a component, a field (nested fields join with '.'), an element.
    class Scope {
    public:
        ~Scope() { slot_ = std::move(saved_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        friend class FieldReader;
        Scope(std::string& slot, std::string value) : slot_(slot), saved_(std::move(slot)) {
            slot_ = std::move(value);
        }
        std::string& slot_;
        std::string saved_;
    };
    [[nodiscard]] Scope Object(std::string path) { return Scope(object_, std::move(path)); }
    [[nodiscard]] Scope Component(std::string name) { return Scope(component_, std::move(name)); }
    [[nodiscard]] Scope Field(std::string_view name) {
        return Scope(field_, field_.empty() ? std::string(name) : field_ + "." + std::string(name));
    }
    [[nodiscard]] Scope Element(size_t index) {
        return Scope(field_, field_ + "[" + std::to_string(index) + "]");
    }

    // Another asset, by the path held in `path`, from the library's cache or its file.
    std::shared_ptr<const void> LoadAsset(const Json& path, const AssetKind& kind);

    // A file that is not JSON (a picture, say), by the asset path held in
    // `path` and its extension (".png"): where it is under the assets root.
    std::filesystem::path ContentFile(const Json& path, std::string_view extension) const;

    // The objects references may point at; none while reading a settings file.
    void SetTree(const ObjectTree* tree) {
        tree_ = tree;
        objectNode_ = -1;
    }
    // The object (its index in the tree) whose components are being read.
    void SetObjectNode(int node) { objectNode_ = node; }
    // The object at a path of names below the template root, or -1 for a null reference.
    int ReadObjectRef(const Json& value) const;
    // Whether object `node` has a component of exactly `type` or, failing
    // that, one for which `test` holds (the costlier test, see ThrowsPointerTo).
    bool ObjectHas(int node, std::type_index type, bool (*test)(void (*throwPointer)())) const;
    // The object at a path of child names below the one whose component is
    // being read ("" is that object itself), for fields that name their
    // objects relative to their own: its index, ObjectTree::kNone or kAmbiguous.
    int FindBelowObject(std::string_view path) const;

private:
    AssetLibrary& library_;
    std::string assetPath_;
    std::string file_;
    std::string object_, component_, field_;
    const ObjectTree* tree_ = nullptr;
    int objectNode_ = -1;
};

}  // namespace engine
