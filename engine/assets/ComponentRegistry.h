#pragma once
// Component types by the names templates use for them. Every type is
// registered by an explicit call at start-up (static self-registration would
// be dropped by the linker from static libraries):
//
//   registry.Register<Rigidbody>("Rigidbody");
//
// A registered type is default-constructible; its authored fields are those
// its static Fields lists (FieldSet.h). A type that keeps its object across
// scene loads, which only a root object can be, says so with
// `static constexpr bool kNeedsRootObject = true;` and files are refused that
// put it on a child.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/assets/FieldSet.h"
#include "engine/core/Component.h"

namespace engine {

class ComponentType {
public:
    // Writes the field values read from a file into a new component.
    using Applier = std::function<void(Component&, const ObjectLinks&)>;

    template <class T>
    static ComponentType Of(std::string name) {
        ComponentType t(std::move(name), typeid(T));
        t.create_ = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        t.ticks_ = Component::TicksOf<T>();
        t.read_ = [](const Json& fields, FieldReader& reader) -> Applier {
            return
                [values = ReadFields<T>(fields, reader)](Component& c, const ObjectLinks& links) {
                    values.ApplyTo(static_cast<T&>(c), links);
                };
        };
        t.throwPointer_ = [] { throw static_cast<T*>(nullptr); };
        if constexpr (requires { T::kNeedsRootObject; }) t.needsRootObject_ = T::kNeedsRootObject;
        return t;
    }

    const std::string& Name() const { return name_; }
    std::type_index Type() const { return type_; }
    uint8_t Ticks() const { return ticks_; }
    bool NeedsRootObject() const { return needsRootObject_; }
    std::unique_ptr<Component> Create() const { return create_(); }
    Applier Read(const Json& fields, FieldReader& reader) const { return read_(fields, reader); }
    // Throws a null pointer of the registered type; see ThrowsPointerTo.
    void (*ThrowPointer() const)() { return throwPointer_; }

private:
    ComponentType(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

    std::string name_;
    std::type_index type_;
    uint8_t ticks_ = 0;
    bool needsRootObject_ = false;
    std::unique_ptr<Component> (*create_)() = nullptr;
    Applier (*read_)(const Json&, FieldReader&) = nullptr;
    void (*throwPointer_)() = nullptr;
};

class ComponentRegistry {
public:
    // Throws std::logic_error when the name is taken.
    template <class T>
        requires std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>
    void Register(std::string name) { Add(ComponentType::Of<T>(std::move(name))); }

    const ComponentType* Find(std::string_view name) const;

private:
    void Add(ComponentType type);
    std::map<std::string, ComponentType, std::less<>> types_;
};

}  // namespace engine
