/*
 * Works out the place and the target of a JSON value while a content file is read. Every rejection
 * goes through Fail, which throws with the file, object, component and field that the open Scopes
 * have set, so a codec describes just the problem. Paths lead to the library or to a file on disk;
 * object references become indices in the tree given by SetTree, which has to be set before they
 * can be read.
 */
#include "engine/assets/FieldReader.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/ObjectTree.h"

namespace engine {

void FieldReader::Fail(std::string problem) const {
    throw ContentError(file_, object_, component_, field_, std::move(problem));
}

// Objects and arrays are named by type alone, since their dump could be huge.
void FieldReader::Expected(std::string_view what, const Json& got) const {
    std::string shown;
    if (got.is_primitive()) {
        shown = " " + got.dump();
        // The leading space counts: 37 characters plus "..." make 40 at most.
        if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
    }
    Fail("expected " + std::string(what) + ", got " + got.type_name() + shown);
}

std::shared_ptr<const void> FieldReader::LoadAsset(const Json& path, const AssetKind& kind) {
    if (!path.is_string()) Expected("an asset path", path);
    const auto& p = path.get_ref<const std::string&>();
    try {
        return library_.LoadErased(p, kind);
    } catch (const ContentError& e) {
        // Rethrown from here so the message names both places: the field that asked for the asset
        // and, inside e.what(), the trouble in the asset itself.
        Fail("cannot load '" + p + "': " + e.what());
    }
}

std::filesystem::path FieldReader::ContentFile(const Json& path, std::string_view extension) const {
    if (!path.is_string()) Expected("an asset path", path);
    const auto& p = path.get_ref<const std::string&>();
    if (!AssetLibrary::IsValidPath(p)) Fail("'" + p + "' is not a plain relative asset path");
    std::filesystem::path full = library_.Root() / (p + std::string(extension));
    // With an error code the check does not throw, so an unreadable path is reported as a missing
    // file at the current field.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec))
        Fail("no such file '" + p + std::string(extension) + "' (" + full.string() + ")");
    return full;
}

int FieldReader::ReadObjectRef(const Json& value) const {
    // Tested before the tree, so a null reference is accepted even in a file that has no objects.
    if (value.is_null()) return ObjectTree::kNone;
    // The size test refuses extra keys: {"ref": "A", "x": 1} ends up at Expected like a plain
    // string would.
    auto it = value.is_object() && value.size() == 1 ? value.find("ref") : value.end();
    if (it == value.end() || !it->is_string())
        Expected("a reference {\"ref\": \"Child/Grandchild\"} or null", value);
    if (!tree_) Fail("object references belong in templates and scene files");
    const auto& path = it->get_ref<const std::string&>();
    const int node = tree_->Find(path);
    if (node == ObjectTree::kNone) Fail("no object at '" + path + "'");
    if (node == ObjectTree::kAmbiguous) Fail("several objects at '" + path + "'");
    return node;
}

int FieldReader::FindBelowObject(std::string_view path) const {
    if (!tree_ || objectNode_ < 0) Fail("object paths belong in templates and scene files");
    return tree_->FindBelow(objectNode_, path);
}

// Needs a tree and a real index into it: kNone from a null reference becomes a huge size_t and
// at() throws.
bool FieldReader::ObjectHas(int node, std::type_index type, bool (*test)(void (*)())) const {
    const auto& components = tree_->Nodes().at(static_cast<size_t>(node)).components;
    // Most references name the component's own type; throwing is for base classes.
    for (const auto& c : components)
        if (c.type.Type() == type) return true;
    for (const auto& c : components)
        if (test(c.type.ThrowPointer())) return true;
    return false;
}

}  // namespace engine
