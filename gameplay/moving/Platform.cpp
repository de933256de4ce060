/*
 * Finds the cup among its object's children and ends the motion in two steps, one for each cup
 * event: the first deactivates the mover, the second starts its slide-out. Without a cup the
 * component removes itself.
 */
#include "gameplay/moving/Platform.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace Gameplay {

void Platform::Awake() {
    targetCup = gameObject().GetComponentInChildren<Cup>(true);
    if (!targetCup) {
        scene().manager().Destroy(*this);
        return;
    }
    targetCup->Subscribe(this, &Platform::OnCupTriggeredHandler);
    targetCup->Subscribe(this, &Platform::OnCupDisabledHandler);
}

void Platform::OnCupTriggeredHandler(Cup& cup) {
    if (AbstractBehaviour* behaviour = moveable.Get()) behaviour->Deactivate();
    cup.Unsubscribe(this, &Platform::OnCupTriggeredHandler);
}

void Platform::OnCupDisabledHandler() {
    if (AbstractBehaviour* behaviour = moveable.Get()) behaviour->SetPosition(0);
    if (Cup* cup = targetCup.Get()) cup->Unsubscribe(this, &Platform::OnCupDisabledHandler);
    // Removes only this component; the mover destroys its own object when the slide ends.
    scene().manager().Destroy(*this);
}

}  // namespace Gameplay
