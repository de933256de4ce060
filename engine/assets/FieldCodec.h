#pragma once
// How one type of field value is read from JSON. FieldCodec<V> is a trait
// other modules specialise for their own value types:
//
//   template <>
//   struct engine::FieldCodec<Curve> {
//       static Curve Read(const Json& value, FieldReader& reader);  // reader.Fail(...) rejects
//   };
//
// Values that point at objects of the template instance (references) cannot
// be finished when the file is read; their codec keeps a Stored form and
// turns it into the value for each new instance:
//
//   using Stored = ...;
//   static Stored Read(const Json& value, FieldReader& reader);
//   static V Resolve(const Stored& stored, const ObjectLinks& links);
//
// Built in: bool, int, uint32_t, float, std::string, glm::vec2/3/4 (a vec4 also reads
// "#RRGGBB" or "#RRGGBBAA"), enums named through EnumNames<E>, std::vector of
// any of these, Ref<GameObject>, Ref<Transform>, Ref<T> of a component type
// ({"ref": "Child/Grandchild"}, "" for the root, null for none), AssetPtr<T>
// of a template or settings type (a path, or null), and records with their
// own static Fields (FieldSet.h).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

template <class V>
struct FieldCodec;

// Names of an enum's values; specialise with
//   static constexpr std::pair<E, std::string_view> kNames[] = {{E::A, "A"}, ...};
template <class E>
struct EnumNames;

// A loaded asset shared by everything that uses it; the library keeps it
// until it is unused and AssetLibrary::UnloadUnused runs.
template <class T>
using AssetPtr = std::shared_ptr<const T>;

namespace detail {
template <class V>
concept LinkedCodec = requires {
    typename FieldCodec<V>::Stored;
};
template <class V>
struct StoredType {
    using type = V;
};
template <LinkedCodec V>
struct StoredType<V> {
    using type = typename FieldCodec<V>::Stored;
};
}  // namespace detail

// What a loaded file keeps for a field of type V until an instance is made.
template <class V>
using StoredOf = typename detail::StoredType<V>::type;

template <class V>
StoredOf<V> ReadStored(const Json& value, FieldReader& reader) {
    return FieldCodec<V>::Read(value, reader);
}

template <class V>
V ResolveStored(const StoredOf<V>& stored, const ObjectLinks& links) {
    if constexpr (detail::LinkedCodec<V>)
        return FieldCodec<V>::Resolve(stored, links);
    else
        return stored;
}

template <>
struct FieldCodec<bool> {
    static bool Read(const Json& value, FieldReader& reader);
};
template <>
struct FieldCodec<int> {
    static int Read(const Json& value, FieldReader& reader);
};
// Bit masks (layers, culling): a whole number from 0 to 4294967295.
template <>
struct FieldCodec<uint32_t> {
    static uint32_t Read(const Json& value, FieldReader& reader);
};
template <>
struct FieldCodec<float> {
    static float Read(const Json& value, FieldReader& reader);
};
template <>
struct FieldCodec<std::string> {
    static std::string Read(const Json& value, FieldReader& reader);
};
template <>
struct FieldCodec<glm::vec2> {
    static glm::vec2 Read(const Json& value, FieldReader& reader);
};
template <>
struct FieldCodec<glm::vec3> {
    static glm::vec3 Read(const Json& value, FieldReader& reader);
};
template <>
struct FieldCodec<glm::vec4> {
    static glm::vec4 Read(const Json& value, FieldReader& reader);
};

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
    static E Read(const Json& value, FieldReader& reader) {
        if (!value.is_string()) reader.Expected("the name of a value", value);
        const auto& name = value.get_ref<const std::string&>();
        std::string known;
        for (const auto& [v, n] : EnumNames<E>::kNames) {
            if (n == name) return v;
            known += (known.empty() ? "" : ", ") + std::string(n);
        }
        reader.Fail("unknown value '" + name + "' (known: " + known + ")");
    }
};

template <class X>
struct FieldCodec<std::vector<X>> {
    using Stored = std::vector<StoredOf<X>>;
    static Stored Read(const Json& value, FieldReader& reader) {
        if (!value.is_array()) reader.Expected("a list", value);
        Stored out;
        out.reserve(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            auto at = reader.Element(i);
            out.push_back(ReadStored<X>(value[i], reader));
        }
        return out;
    }
    static std::vector<X> Resolve(const Stored& stored, const ObjectLinks& links) {
        std::vector<X> out;
        out.reserve(stored.size());
        for (const auto& s : stored) out.push_back(ResolveStored<X>(s, links));
        return out;
    }
};

template <>
struct FieldCodec<Ref<GameObject>> {
    using Stored = int;  // object index in the template, -1 for none
    static int Read(const Json& value, FieldReader& reader) { return reader.ReadObjectRef(value); }
    static Ref<GameObject> Resolve(int node, const ObjectLinks& links) { return links.At(node); }
};

template <>
struct FieldCodec<Ref<Transform>> {
    using Stored = int;
    static int Read(const Json& value, FieldReader& reader) { return reader.ReadObjectRef(value); }
    static Ref<Transform> Resolve(int node, const ObjectLinks& links) {
        GameObject* o = links.At(node);
        return o ? Ref<Transform>(o->transform()) : Ref<Transform>();
    }
};

// Whether the component type that `throwPointer` stands for is a T. C++ has no
// run-time query of base classes by type, but catching a thrown pointer
// applies exactly the derived-to-base conversion; this runs only while loading.
template <class T>
bool ThrowsPointerTo(void (*throwPointer)()) {
    try {
        throwPointer();
    } catch (T*) {
        return true;
    } catch (...) {
    }
    return false;
}

template <class T>
requires std::is_base_of_v<Component, T>
struct FieldCodec<Ref<T>> {
    using Stored = int;
    static int Read(const Json& value, FieldReader& reader) {
        const int node = reader.ReadObjectRef(value);
        if (node >= 0 && !reader.ObjectHas(node, typeid(T), &ThrowsPointerTo<T>)) {
            const auto& path = value.at("ref").get_ref<const std::string&>();
            reader.Fail((path.empty() ? std::string("the root") : "'" + path + "'") +
                        " has no component of the type this field holds");
        }
        return node;
    }
    static Ref<T> Resolve(int node, const ObjectLinks& links) {
        GameObject* o = links.At(node);
        return o ? Ref<T>(o->GetComponent<T>()) : Ref<T>();
    }
};

class Template;
AssetKind TemplateAssetKind();
template <class T>
std::shared_ptr<const void> ReadSettingsAsset(const Json& file, FieldReader& reader);

template <class T>
AssetKind AssetKindOf() {
    if constexpr (std::is_same_v<T, Template>)
        return TemplateAssetKind();
    else
        return AssetKind{typeid(T), &ReadSettingsAsset<T>};
}

template <class T>
struct FieldCodec<AssetPtr<T>> {
    static AssetPtr<T> Read(const Json& value, FieldReader& reader) {
        if (value.is_null()) return nullptr;
        return std::static_pointer_cast<const T>(reader.LoadAsset(value, AssetKindOf<T>()));
    }
};

}  // namespace engine
