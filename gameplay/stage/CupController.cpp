/*
 * Handles each cup in two steps: a hit takes it out of remainCups, but the check for an empty list
 * waits until its removal ends.
 */
#include "gameplay/stage/CupController.h"

#include "gameplay/stage/Cup.h"

namespace Gameplay {

CupController::CupController(const std::vector<engine::Ref<Cup>>& initialCups)
    : remainCups(initialCups), wired_(initialCups) {
    // The destructor unsubscribes through wired_, which never shrinks, so it also reaches cups
    // already taken out of remainCups.
    for (const auto& ref : wired_)
        if (Cup* cup = ref.Get()) cup->Subscribe(this, &CupController::RemoveCup);
}

CupController::~CupController() {
    // The cups may outlive the stage's controller; they must not call into it.
    for (const auto& ref : wired_)
        if (Cup* cup = ref.Get()) cup->Unsubscribe(this, &CupController::RemoveCup);
}

void CupController::RemoveCup(Cup& cup) {
    const auto it = std::find(remainCups.begin(), remainCups.end(), engine::Ref<Cup>(&cup));
    // A second hit on a cup already leaving stops here, so its removal is not started again.
    if (it == remainCups.end()) return;
    remainCups.erase(it);
    cup.RemoveFromBoard([self = engine::Ref<CupController>(this)] {
        if (CupController* controller = self.Get()) controller->CheckCupsCount();
    });
}

void CupController::CheckCupsCount() {
    if (remainCups.empty()) onOutOfCupEvent();
}

void CupController::Dispose() {
    onOutOfCupEvent.Clear();
}

}  // namespace Gameplay
