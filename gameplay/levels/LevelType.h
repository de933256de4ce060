#pragma once
// The setting a level belongs to. Carried for authored data; no game rule reads it.
#include <cstdint>

namespace Gameplay {

enum class LevelType : int32_t { Village = 0, City = 1 };

}  // namespace Gameplay
