#include "tests/fuzz/targets/FuzzTargets.h"

#include <array>

namespace fuzz {

std::span<const NamedTarget> AllTargets() {
    static constexpr std::array targets{
        NamedTarget{"crosspromo_config", &CrossPromoConfig},
    };
    return targets;
}

}  // namespace fuzz
