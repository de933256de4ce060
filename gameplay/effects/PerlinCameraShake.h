/*
 * Holds the authored tuning of a camera shake together with the state of its one running routine.
 * Callers raise trauma through OnNewTrauma or SetTrauma and can poll IsShaking; the tuning fields
 * are public and registered by name in Fields. The rest pose is taken once in Start and every
 * shake returns to it, so a camera moved for good after Start is brought back to the old pose by
 * the next shake.
 */
#pragma once
// Trauma-driven camera shake: while trauma lasts, the camera's local pose is
// offset by smooth noise scaled by the trauma, which decays every frame;
// then the camera eases back and snaps exactly onto its rest pose.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/FieldSet.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"

namespace Gameplay {

class PerlinCameraShake : public engine::Component {
public:
    // Largest distance per axis at which settling counts as finished.
    static constexpr float VECTOR_EQUALITY_TOLERANCE = 0.001f;
    // Added to the trauma when it decays, so the loss is at least 0.3 * _decay per second. Full
    // trauma with a decay of 2 lasts about 0.73 seconds.
    static constexpr float DURATION_DECAY = 0.3f;
    // Exponent on trauma for the noise speed; below 1, so the shake slows much later than it
    // shrinks.
    static constexpr float FREQUENCY_DECAY = 0.3f;
    static constexpr int EDITOR_SPACING = 5;
    // Each seed is the fixed first noise coordinate of one axis. They must differ, or axes would
    // move in step.
    static constexpr float TRANSLATION_X_SEED = 100;
    static constexpr float TRANSLATION_Y_SEED = 200;
    static constexpr float TRANSLATION_Z_SEED = 300;
    static constexpr float ROTATION_X_SEED = 400;
    static constexpr float ROTATION_Y_SEED = 500;
    static constexpr float ROTATION_Z_SEED = 600;

    // Noise units travelled per second at full trauma.
    float _frequency = 30.0f;
    // Also the speed of the way back, in units per second; 0 turns translation off.
    float _translationMasterMagnitude = 1.0f;
    bool _translateAxisX = true;
    bool _translateAxisY = true;
    bool _translateAxisZ = false;
    float _translateAxisXMultiplier = 1.0f;
    float _translateAxisYMultiplier = 1.0f;
    float _translateAxisZMultiplier = 1.0f;
    // Also the speed of the way back, in degrees per second; 0 turns rotation off.
    float _rotationMasterMagnitude = 15.0f;
    bool _rotateAxisX = true;
    bool _rotateAxisY = true;
    bool _rotateAxisZ = true;
    float _rotateAxisXMultiplier = 1.0f;
    float _rotateAxisYMultiplier = 1.0f;
    float _rotateAxisZMultiplier = 1.0f;
    // Its authored range starts above zero because with no decay the trauma would never run out.
    float _decay = 2.0f;
    float _trauma = 0.0f;

    static void Fields(engine::FieldSet<PerlinCameraShake>& f) {
        using S = PerlinCameraShake;
        using engine::ValueRange;
        f.Add("_frequency", &S::_frequency, ValueRange{0, 50})
            .Add("_translationMasterMagnitude", &S::_translationMasterMagnitude, ValueRange{0, 10})
            .Add("_translateAxisX", &S::_translateAxisX)
            .Add("_translateAxisY", &S::_translateAxisY)
            .Add("_translateAxisZ", &S::_translateAxisZ)
            .Add("_translateAxisXMultiplier", &S::_translateAxisXMultiplier, ValueRange{0, 1})
            .Add("_translateAxisYMultiplier", &S::_translateAxisYMultiplier, ValueRange{0, 1})
            .Add("_translateAxisZMultiplier", &S::_translateAxisZMultiplier, ValueRange{0, 1})
            .Add("_rotationMasterMagnitude", &S::_rotationMasterMagnitude, ValueRange{0, 40})
            .Add("_rotateAxisX", &S::_rotateAxisX)
            .Add("_rotateAxisY", &S::_rotateAxisY)
            .Add("_rotateAxisZ", &S::_rotateAxisZ)
            .Add("_rotateAxisXMultiplier", &S::_rotateAxisXMultiplier, ValueRange{0, 1})
            .Add("_rotateAxisYMultiplier", &S::_rotateAxisYMultiplier, ValueRange{0, 1})
            .Add("_rotateAxisZMultiplier", &S::_rotateAxisZMultiplier, ValueRange{0, 1})
            .Add("_decay", &S::_decay, ValueRange{0.1, 5})
            .Add("_trauma", &S::_trauma, ValueRange{0, 1});
    }

    float Trauma() const { return _trauma; }
    void SetTrauma(float value) { OnNewTrauma(value); }
    // Replaces the trauma (clamped to 0..1) and starts shaking if idle.
    void OnNewTrauma(float value);
    bool CanShake() const;
    bool IsShaking() const { return _shakeJobRunning; }
    // Before Start this is the origin, and RestRotation the identity, not the camera's real pose.
    const glm::vec3& RestPosition() const { return _originalCamPosition; }
    const glm::quat& RestRotation() const { return _originalCamRotation; }

    void Start() override;
    void OnDisable() override;

private:
    engine::Task<> ShakeRoutine();
    float GetPerlin(float seed) const;
    float GetOffset(float seed, float multiplier) const;

    glm::vec3 _originalCamPosition{0.0f};
    glm::quat _originalCamRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // True from the routine's first step until it settles or the component is disabled.
    bool _shakeJobRunning = false;
    // Position along the noise, common to all axes; the seeds keep them apart.
    float _sharedSamplingPoint = 0.0f;
    bool restRecorded_ = false;
};

}  // namespace Gameplay
