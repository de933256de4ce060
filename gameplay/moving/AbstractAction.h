#pragma once
// A base for authored action components; it has no behaviour of its own.
#include "engine/core/Component.h"

namespace Gameplay {

class AbstractAction : public engine::Component {};

}  // namespace Gameplay
