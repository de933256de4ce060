/*
 * Gives shader property names small integer ids for the whole program, and keeps each object's
 * values and keywords in short lists searched by id. Setters write through Slot, which allows one
 * entry per id and raises version_; getters go through Find and check the stored type before
 * reading.
 */
#include "engine/render/ShaderValues.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace engine::render {
namespace {

// is_transparent, together with std::equal_to<>, lets find take a string_view without building a
// std::string for each lookup.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The two members mirror each other: ids maps a name to its index in names. Entries are never
// removed, so an id stays valid while the program runs.
struct Names {
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
    std::vector<std::string> names;
};

// Created on first use, so static initialisers in other files can ask for ids too.
Names& Table() {
    static Names table;
    return table;
}

}  // namespace

int ShaderProperty::Id(std::string_view name) {
    Names& t = Table();
    auto it = t.ids.find(name);
    if (it != t.ids.end()) return it->second;
    // The next free index is the id: the first name gets 0, the second 1. It must be read before
    // the name is appended.
    const int id = static_cast<int>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(t.names.back(), id);
    return id;
}

const std::string& ShaderProperty::Name(int id) {
    const Names& t = Table();
    if (id < 0 || static_cast<size_t>(id) >= t.names.size())
        throw std::out_of_range("Unknown shader property id");
    return t.names[static_cast<size_t>(id)];
}

// Finds or creates the entry for an id, and raises the version even if the caller then writes an
// equal value. The reference holds only until values_ next changes.
ShaderValue& ShaderValues::Slot(int id, ShaderValueType type) {
    ++version_;
    for (ShaderValue& v : values_)
        if (v.id == id) {
            // A change of type resets the whole entry, so a colour replacing a texture also
            // releases the image.
            if (v.type != type) v = ShaderValue{id, type, glm::vec4(0.0f), 0, nullptr};
            return v;
        }
    values_.push_back(ShaderValue{id, type, glm::vec4(0.0f), 0, nullptr});
    return values_.back();
}

void ShaderValues::SetColor(int id, const glm::vec4& value) {
    Slot(id, ShaderValueType::Color).vector = value;
}

void ShaderValues::SetFloat(int id, float value) {
    Slot(id, ShaderValueType::Float).vector = glm::vec4(value, 0.0f, 0.0f, 0.0f);
}

void ShaderValues::SetInt(int id, int value) {
    Slot(id, ShaderValueType::Int).integer = value;
}

void ShaderValues::SetTexture(int id, std::shared_ptr<const Image> texture) {
    // Null means removal, so a stored texture is never null; removing an absent id leaves the
    // version alone.
    if (!texture) {
        Remove(id);
        return;
    }
    Slot(id, ShaderValueType::Texture).texture = std::move(texture);
}

bool ShaderValues::Remove(int id) {
    const auto n = std::erase_if(values_, [id](const ShaderValue& v) { return v.id == id; });
    if (n) ++version_;
    return n > 0;
}

const ShaderValue* ShaderValues::Find(int id) const {
    for (const ShaderValue& v : values_)
        if (v.id == id) return &v;
    return nullptr;
}

std::optional<glm::vec4> ShaderValues::GetColor(int id) const {
    const ShaderValue* v = Find(id);
    if (!v || v->type != ShaderValueType::Color) return std::nullopt;
    return v->vector;
}

// Floats and ints convert into each other on reading, while colours and textures must match
// exactly.
std::optional<float> ShaderValues::GetFloat(int id) const {
    const ShaderValue* v = Find(id);
    if (!v) return std::nullopt;
    if (v->type == ShaderValueType::Float) return v->vector.x;
    if (v->type == ShaderValueType::Int) return static_cast<float>(v->integer);
    return std::nullopt;
}

std::optional<int> ShaderValues::GetInt(int id) const {
    const ShaderValue* v = Find(id);
    if (!v) return std::nullopt;
    if (v->type == ShaderValueType::Int) return v->integer;
    // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    if (v->type == ShaderValueType::Float) return static_cast<int>(v->vector.x);
    return std::nullopt;
}

std::shared_ptr<const Image> ShaderValues::GetTexture(int id) const {
    const ShaderValue* v = Find(id);
    if (!v || v->type != ShaderValueType::Texture) return nullptr;
    return v->texture;
}

void ShaderValues::SetKeyword(int id, bool enabled) {
    const bool on = IsKeywordEnabled(id);
    // Leaving early keeps each keyword in the list at most once and the version unchanged when
    // nothing changes.
    if (on == enabled) return;
    ++version_;
    if (enabled)
        keywords_.push_back(id);
    else
        std::erase(keywords_, id);
}

bool ShaderValues::IsKeywordEnabled(int id) const {
    return std::find(keywords_.begin(), keywords_.end(), id) != keywords_.end();
}

}  // namespace engine::render
