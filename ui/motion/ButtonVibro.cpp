/*
 * Passes each click straight to the static TapticBroker, ignoring the event's details.
 */
#include "ui/motion/ButtonVibro.h"

#include "gameplay/haptics/TapticBroker.h"

namespace UI::Motion {

void ButtonVibro::OnPointerClick(const engine::PointerEvent&) {
    Gameplay::TapticBroker::Vibrate(Gameplay::TaptickValue::ImpactLight);
}

}  // namespace UI::Motion
