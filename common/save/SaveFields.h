#pragma once
// How a record class lists its saved members, once, so that writing and
// reading a save file cannot disagree:
//
//   class UserData final : public SaveRecord<UserData> {
//   public:
//       std::string Name;
//       int Level = 0;
//       static void SavedMembers(SaveFields<UserData>& f) {
//           f.Add("Name", &UserData::Name).Add("Level", &UserData::Level);
//       }
//   };
//
// Members are written in the order listed, after the type tag. A derived
// record shares its base's list by making the base's SavedMembers a template
// (template <class T> static void SavedMembers(SaveFields<T>& f)) that the
// derived one calls first. A plain struct with SavedMembers is a record-like
// value that records may hold (in a dictionary, say); it is written with its
// tag too.
//
// Reading: a member missing from the file keeps the value the object was
// made with; a member the class does not list is ignored; a member of the
// wrong JSON type or out of range for its C++ type fails the whole read
// (SaveFormatError, naming the member). Texts have no absent state here: null
// reads as the empty text.
//
// SaveCodec<V> says how one value type is written and read; built in: bool,
// int, int64_t, float, double, std::string, the SerializableDictionary family
// (keys std::string or int) and record-like values.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/SerializableDictionary.h"
#include "common/save/RecordClass.h"
#include "common/save/SaveTypeTags.h"

namespace QuillonCommon::SaveSystem {

using SavedJson = nlohmann::ordered_json;  // written: members keep their order
using ReadJson = nlohmann::json;

// A save file that cannot be turned into its record; what() names the member.
class SaveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The context of reading one file: where reading is, for the message, and
// the record classes that type tags may name.
class SaveReader {
public:
    explicit SaveReader(const RecordClasses& classes) : classes_(classes) {}

    [[noreturn]] void Fail(std::string_view problem) const;
    [[noreturn]] void Expected(std::string_view what, const ReadJson& got) const;

    class Scope {
    public:
        ~Scope() { reader_.path_.resize(saved_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        friend class SaveReader;
        Scope(SaveReader& reader, std::string_view member)
            : reader_(reader), saved_(reader.path_.size()) {
            if (!reader.path_.empty()) reader.path_ += '.';
            reader.path_ += member;
        }
        SaveReader& reader_;
        size_t saved_;
    };
    [[nodiscard]] Scope Member(std::string_view name) { return Scope(*this, name); }

    // Fails unless the object's "$type", when present, names `expectedTag`'s
    // class or, for a record class, one derived from `expected`.
    void CheckTag(const ReadJson& object, const std::string& expectedTag,
                  std::type_index expected) const;
    // The class the object's tag names, `fallback` when it has none; fails
    // unless that class is `expected` or derives from it.
    const RecordClass& ResolveClass(const ReadJson& object, const RecordClass& fallback,
                                    std::type_index expected) const;

private:
    const RecordClasses& classes_;
    std::string path_;
};

template <class V>
struct SaveCodec;

template <class T>
class SaveFields;

template <class T>
concept HasSavedMembers = requires(SaveFields<T>& f) {
    T::SavedMembers(f);
};

template <class T>
class SaveFields {
public:
    struct Field {
        std::string name;
        std::function<SavedJson(const T&)> write;
        std::function<void(const ReadJson&, T&, SaveReader&)> read;
    };

    template <class V, class B>
    requires std::is_base_of_v<B, T> SaveFields& Add(std::string name, V B::*member) {
        for (const Field& f : fields_)
            if (f.name == name)
                throw std::logic_error("Saved member '" + name + "' is listed twice");
        fields_.push_back({std::move(name),
                           [member](const T& from) { return SaveCodec<V>::Write(from.*member); },
                           [member](const ReadJson& value, T& into, SaveReader& reader) {
                               SaveCodec<V>::Read(value, into.*member, reader);
                           }});
        return *this;
    }

    const std::vector<Field>& All() const { return fields_; }

private:
    std::vector<Field> fields_;
};

template <class T>
const SaveFields<T>& SavedMembersOf() {
    static const SaveFields<T> set = [] {
        SaveFields<T> s;
        T::SavedMembers(s);
        return s;
    }();
    return set;
}

// The tag, then every listed member.
template <HasSavedMembers T>
SavedJson WriteSavedObject(const T& object) {
    SavedJson out = SavedJson::object();
    out[kTypeTagMember] = ClassTagOf<T>();
    for (const auto& field : SavedMembersOf<T>().All()) out[field.name] = field.write(object);
    return out;
}

template <HasSavedMembers T>
void ReadSavedMembers(const ReadJson& object, T& into, SaveReader& reader) {
    for (const auto& field : SavedMembersOf<T>().All()) {
        const auto it = object.find(field.name);
        if (it == object.end()) continue;
        auto at = reader.Member(field.name);
        field.read(*it, into, reader);
    }
}

// Integers of any JSON spelling (a whole-number float too) that fit in I.
template <class I>
I ReadSavedInteger(const ReadJson& value, std::string_view what, SaveReader& reader);
extern template int ReadSavedInteger<int>(const ReadJson&, std::string_view, SaveReader&);
extern template int64_t ReadSavedInteger<int64_t>(const ReadJson&, std::string_view, SaveReader&);

template <>
struct SaveCodec<bool> {
    static std::string Tag() { return "bool, std"; }
    static SavedJson Write(bool v) { return v; }
    static void Read(const ReadJson& value, bool& out, SaveReader& reader);
};
template <>
struct SaveCodec<int> {
    static std::string Tag() { return "int32, std"; }
    static SavedJson Write(int v) { return v; }
    static void Read(const ReadJson& value, int& out, SaveReader& reader) {
        out = ReadSavedInteger<int>(value, "a 32-bit integer", reader);
    }
};
template <>
struct SaveCodec<int64_t> {
    static std::string Tag() { return "int64, std"; }
    static SavedJson Write(int64_t v) { return v; }
    static void Read(const ReadJson& value, int64_t& out, SaveReader& reader) {
        out = ReadSavedInteger<int64_t>(value, "a 64-bit integer", reader);
    }
};
// Non-finite numbers have no JSON form; they are written as 0.
template <>
struct SaveCodec<double> {
    static std::string Tag() { return "double, std"; }
    static SavedJson Write(double v);
    static void Read(const ReadJson& value, double& out, SaveReader& reader);
};
template <>
struct SaveCodec<float> {
    static std::string Tag() { return "float, std"; }
    static SavedJson Write(float v) { return SaveCodec<double>::Write(v); }
    static void Read(const ReadJson& value, float& out, SaveReader& reader);
};
template <>
struct SaveCodec<std::string> {
    static std::string Tag() { return "string, std"; }
    static SavedJson Write(const std::string& v) { return v; }
    static void Read(const ReadJson& value, std::string& out, SaveReader& reader);
};

template <HasSavedMembers V>
struct SaveCodec<V> {
    static std::string Tag() { return ClassTagOf<V>(); }
    static SavedJson Write(const V& v) { return WriteSavedObject(v); }
    static void Read(const ReadJson& value, V& out, SaveReader& reader) {
        if (!value.is_object()) reader.Expected("an object", value);
        reader.CheckTag(value, Tag(), typeid(V));
        out = V{};
        ReadSavedMembers(value, out, reader);
    }
};

// Dictionary keys are member names: texts as they are, integers in decimal.
template <class K>
struct SaveKey;
template <>
struct SaveKey<std::string> {
    static const std::string& Text(const std::string& key) { return key; }
    static std::string Parse(const std::string& text, SaveReader&) { return text; }
};
template <>
struct SaveKey<int> {
    static std::string Text(int key) { return std::to_string(key); }
    static int Parse(const std::string& text, SaveReader& reader);
};

template <class K, class V, class S>
struct SaveCodec<Common::Types::SerializableDictionary<K, V, S>> {
    using Dictionary = Common::Types::SerializableDictionary<K, V, S>;

    static const std::string& Tag() {
        static const std::string tag = [] {
            std::string t = "QuillonCommon.Common.Types.SerializableDictionary`";
            t += std::is_void_v<S> ? "2[[" : "3[[";
            t += SaveCodec<K>::Tag();
            t += "],[";
            t += SaveCodec<V>::Tag();
            t += "]";
            if constexpr (!std::is_void_v<S>) {
                t += ",[";
                t += ClassTagOf<S>();
                t += "]";
            }
            t += "], ";
            t += kCommonModule;
            return t;
        }();
        return tag;
    }
    static SavedJson Write(const Dictionary& dictionary) {
        SavedJson out = SavedJson::object();
        out[kTypeTagMember] = Tag();
        for (const auto& [key, value] : dictionary)
            out[SaveKey<K>::Text(key)] = SaveCodec<V>::Write(value);
        return out;
    }
    // Null is an absent dictionary, read as an empty one.
    static void Read(const ReadJson& value, Dictionary& out, SaveReader& reader) {
        out.Clear();
        if (value.is_null()) return;
        if (!value.is_object()) reader.Expected("an object of entries", value);
        reader.CheckTag(value, Tag(), typeid(Dictionary));
        for (const auto& [text, entry] : value.items()) {
            if (text == kTypeTagMember) continue;
            auto at = reader.Member(text);
            V read{};
            SaveCodec<V>::Read(entry, read, reader);
            out[SaveKey<K>::Parse(text, reader)] = std::move(read);
        }
    }
};

}  // namespace QuillonCommon::SaveSystem
