#include "engine/ui/ImageVersion.h"

namespace engine::ui {

uint64_t NewImageVersion() {
    // Starts above the default of a fresh render::Image (1).
    static uint64_t next = 1;
    return ++next;
}

}  // namespace engine::ui
