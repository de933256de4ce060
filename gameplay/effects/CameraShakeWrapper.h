#pragma once
// The process-wide entry for a small camera shake (a ball landing in a cup):
// it gives the camera's shake a fixed trauma. Nothing happens without a camera.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "gameplay/effects/PerlinCameraShake.h"

namespace Gameplay {

class CameraShakeWrapper : public engine::Component {
public:
    static constexpr float SHAKE_VELOCITY = 0.1f;

    // The camera's shake, found on this component's object when it wakes;
    // reads empty once that camera is gone.
    static inline engine::Ref<PerlinCameraShake> perlinShake;

    static void Shake();

    void Awake() override;
};

}  // namespace Gameplay
