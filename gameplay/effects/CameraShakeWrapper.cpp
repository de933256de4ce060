/*
 * Awake finds or adds a shake on its own object and publishes it in the static reference that
 * Shake reads without an instance.
 */
#include "gameplay/effects/CameraShakeWrapper.h"

#include "engine/core/GameObject.h"

namespace Gameplay {

void CameraShakeWrapper::Awake() {
    PerlinCameraShake* shake = gameObject().GetComponent<PerlinCameraShake>();
    if (!shake) shake = &gameObject().AddComponent<PerlinCameraShake>();
    perlinShake = shake;
}

void CameraShakeWrapper::Shake() {
    if (PerlinCameraShake* shake = perlinShake.Get()) shake->SetTrauma(SHAKE_VELOCITY);
}

}  // namespace Gameplay
