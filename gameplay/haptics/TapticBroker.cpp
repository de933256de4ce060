/*
 * Turns the three impact strengths into calls to the haptics library; the shared off switch is
 * read on every call, so a change applies from the next tap.
 */
#include "gameplay/haptics/TapticBroker.h"

#include "sdk/haptics/Haptics.h"

namespace Gameplay {

void TapticBroker::Vibrate(TaptickValue value) {
    if (TaptickDisabled) return;
    switch (value) {
        case TaptickValue::ImpactLight:
            sdk::Haptics::Impact(sdk::HapticImpact::Light);
            break;
        case TaptickValue::ImpactMedium:
            sdk::Haptics::Impact(sdk::HapticImpact::Medium);
            break;
        case TaptickValue::ImpactHeavy:
            sdk::Haptics::Impact(sdk::HapticImpact::Heavy);
            break;
        default:  // notifications and selection have no tap on this platform
            break;
    }
}

}  // namespace Gameplay
