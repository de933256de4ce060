#pragma once
// The values an animation track can drive, by the names clips give them.
// The transform's are built in:
//   "localPosition.x" / ".y" / ".z", "localScale.x" / ".y" / ".z",
//   "localEulerAngles.x" / ".y" / ".z" (degrees);
// modules above the core add theirs at start-up, beside their component
// types (the UI: "alpha", "color.r" ... "color.a", "fillAmount"):
//
//   AnimatedProperties::Register({"alpha",
//       [](GameObject& o) -> Object* { return o.GetComponent<CanvasGroup>(); },
//       [](Object& group, float a) { static_cast<CanvasGroup&>(group).alpha = a; }});
//
// Main thread only, like component registration.
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Object;

struct AnimatedProperty {
    std::string name;
    // What on `object` holds the value: the object itself for transform
    // values, else one of its components; null when it has none. The animator
    // keeps a checked handle to it, so a destroyed holder is skipped.
    Object* (*find)(GameObject& object) = nullptr;
    // Writes the value into what `find` returned.
    void (*set)(Object& holder, float value) = nullptr;
};

class AnimatedProperties {
public:
    // Registering a name again with the same functions changes nothing (each
    // test may register its module); with other functions it throws
    // std::logic_error.
    static void Register(AnimatedProperty property);
    // The property of that name, or null. Pointers stay valid for the run.
    static const AnimatedProperty* Find(std::string_view name);
    // Every name, comma-separated, for messages.
    static std::string Names();
};

}  // namespace engine
