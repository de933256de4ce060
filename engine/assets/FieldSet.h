#pragma once
// How a type lists its authored fields, once, for templates and settings:
//
//   struct Cup : Component {
//       float animationTime = 0.5f;
//       Ref<Transform> rootObject;
//       static void Fields(FieldSet<Cup>& f) {
//           f.Add("animationTime", &Cup::animationTime).Add("rootObject", &Cup::rootObject);
//       }
//   };
//
// Fields is public and static. A base class shares its fields by making its
// Fields a template (template <class T> static void Fields(FieldSet<T>& f)),
// which a derived type's Fields calls first. A field missing from the file
// keeps the value the type gives it; an unknown one rejects the file.
//
// A number may be listed with the values it may take, both ends included; a
// file giving one outside them is rejected naming the field and the value:
//
//   f.Add("reloadTime", &Launcher::reloadTime, ValueRange{0.2, 2})
//    .Add("fadeTime", &Launcher::fadeTime, kNonNegative);
//
// A plain record with Fields (not a component) is a field type of its own,
// read from a JSON object, and a settings asset when loaded by path.
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/FieldCodec.h"

namespace engine {

// The values an authored number may take, both ends included.
struct ValueRange {
    double min, max;
};
// Times, sizes and counts that only have to be zero or more (and finite).
inline constexpr ValueRange kNonNegative{0.0, std::numeric_limits<float>::max()};

// Rejects `value` (as the file wrote it, `number` as read) when outside `range`.
void CheckRange(double number, const ValueRange& range, const Json& value, FieldReader& reader);

template <class T>
class FieldSet;

template <class T>
concept HasFields = requires(FieldSet<T>& f) {
    T::Fields(f);
};

template <class T>
class FieldSet {
public:
    // Writes one field's value into an object of T.
    using Applier = std::function<void(T&, const ObjectLinks&)>;

    template <class V, class B>
        requires std::is_base_of_v<B, T>
    FieldSet& Add(std::string name, V B::*member) {
        return Push(std::move(name), [member](const Json& value, FieldReader& reader) {
            return Applier([member, stored = ReadStored<V>(value, reader)](
                               T& target, const ObjectLinks& links) {
                target.*member = ResolveStored<V>(stored, links);
            });
        });
    }

    template <class V, class B>
        requires std::is_base_of_v<B, T> && std::is_arithmetic_v<V> && (!std::is_same_v<V, bool>)
    FieldSet& Add(std::string name, V B::*member, ValueRange range) {
        return Push(std::move(name), [member, range](const Json& value, FieldReader& reader) {
            const V number = FieldCodec<V>::Read(value, reader);
            CheckRange(static_cast<double>(number), range, value, reader);
            return Applier(
                [member, number](T& target, const ObjectLinks&) { target.*member = number; });
        });
    }

    struct Field {
        std::string name;
        std::function<Applier(const Json&, FieldReader&)> read;
    };
    const Field* Find(std::string_view name) const {
        for (const Field& f : fields_)
            if (f.name == name) return &f;
        return nullptr;
    }
    const std::vector<Field>& All() const { return fields_; }

private:
    FieldSet& Push(std::string name, std::function<Applier(const Json&, FieldReader&)> read) {
        if (Find(name)) throw std::logic_error("Field '" + name + "' is listed twice");
        fields_.push_back({std::move(name), std::move(read)});
        return *this;
    }

    std::vector<Field> fields_;
};

template <class T>
const FieldSet<T>& FieldsOf() {
    static const FieldSet<T> set = [] {
        FieldSet<T> s;
        if constexpr (HasFields<T>) T::Fields(s);
        return s;
    }();
    return set;
}

// The values a file gives an object of T, ready to be written into any number of them.
template <class T>
class FieldValues {
public:
    void Add(typename FieldSet<T>::Applier applier) { appliers_.push_back(std::move(applier)); }
    void ApplyTo(T& target, const ObjectLinks& links = {}) const {
        for (const auto& apply : appliers_) apply(target, links);
    }

private:
    std::vector<typename FieldSet<T>::Applier> appliers_;
};

template <class T>
FieldValues<T> ReadFields(const Json& object, FieldReader& reader) {
    if (!object.is_object()) reader.Expected("an object of fields", object);
    const FieldSet<T>& set = FieldsOf<T>();
    FieldValues<T> values;
    for (const auto& [key, value] : object.items()) {
        auto at = reader.Field(key);
        const auto* field = set.Find(key);
        if (!field) {
            std::string known;
            for (const auto& f : set.All()) known += (known.empty() ? "" : ", ") + f.name;
            reader.Fail("unknown field (known: " + (known.empty() ? "none" : known) + ")");
        }
        values.Add(field->read(value, reader));
    }
    return values;
}

template <class S>
    requires HasFields<S> && (!std::is_base_of_v<Component, S>)
struct FieldCodec<S> {
    using Stored = FieldValues<S>;
    static Stored Read(const Json& value, FieldReader& reader) {
        return ReadFields<S>(value, reader);
    }
    static S Resolve(const Stored& stored, const ObjectLinks& links) {
        S out{};
        stored.ApplyTo(out, links);
        return out;
    }
};

// A settings asset may check what its fields say together (a range whose
// ends are swapped, say) with `void Validate(FieldReader& reader) const`,
// rejecting the file through reader.Fail.
template <class T>
std::shared_ptr<const void> ReadSettingsAsset(const Json& file, FieldReader& reader) {
    FieldValues<T> values = ReadFields<T>(file, reader);
    auto settings = std::make_shared<T>();
    values.ApplyTo(*settings);
    if constexpr (requires(const T& t, FieldReader& r) { t.Validate(r); })
        settings->Validate(reader);
    return settings;
}

}  // namespace engine
