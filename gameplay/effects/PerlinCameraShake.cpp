/*
 * Shakes the camera in a single coroutine with two phases: the first offsets the recorded rest
 * pose by noise while _trauma lasts, the second walks the camera back to that pose and ends the
 * routine. OnNewTrauma is the way in; it starts the routine only when none is running, and
 * otherwise just changes the _trauma that the running loop rereads each frame. Start has to record
 * the rest pose before anything can shake, and _shakeJobRunning is what keeps two routines from
 * writing the same transform.
 */
#include "gameplay/effects/PerlinCameraShake.h"

#include <algorithm>
#include <cmath>

#include "engine/async/Async.h"
#include "engine/core/Engine.h"
#include "engine/core/PerlinNoise.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace Gameplay {
namespace {

// Goes at most maxStep along the straight line and never overshoots: from 0 to 3 on one axis with
// a step of 1 gives 1. A zero distance returns before the division.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    if (length <= maxStep || length == 0.0f) return to;
    return from + d / length * maxStep;
}

// The absolute dot product is used because q and -q are the same rotation, so the angle is the
// shorter one. The cap at 1 keeps rounding from handing acos a value outside its domain. For poses
// 90 degrees apart and a limit of 30, slerp gets a factor of one third.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float cosHalf = std::min(1.0f, std::abs(glm::dot(from, to)));
    const float angle = glm::degrees(2.0f * std::acos(cosHalf));
    if (angle <= maxDegrees || angle == 0.0f) return to;
    return glm::slerp(from, to, maxDegrees / angle);
}

// Compares axis by axis, so the accepted region is a box around b, not a sphere.
bool Near(const glm::vec3& a, const glm::vec3& b, float tolerance) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
           std::abs(a.z - b.z) <= tolerance;
}

}  // namespace

void PerlinCameraShake::Start() {
    _originalCamPosition = transform().LocalPosition();
    _originalCamRotation = transform().LocalRotation();
    // Must be set before the call below, which returns early without it. Trauma authored in the
    // fields or set before Start begins shaking here.
    restRecorded_ = true;
    if (_trauma > 0.0f) OnNewTrauma(_trauma);
}

void PerlinCameraShake::OnDisable() {
    // The routine ends with the component; put the camera back so a later
    // trauma starts from rest instead of finding the routine marked running.
    if (!_shakeJobRunning) return;
    _shakeJobRunning = false;
    transform().SetLocalPosition(_originalCamPosition);
    transform().SetLocalRotation(_originalCamRotation);
}

// An axis counts only if it is switched on, its multiplier is positive and its group's magnitude
// is positive. When nothing qualifies, OnNewTrauma stores the trauma but starts no routine, so the
// value does not decay.
bool PerlinCameraShake::CanShake() const {
    const bool translates = _translationMasterMagnitude > 0.0f &&
                            ((_translateAxisX && _translateAxisXMultiplier > 0.0f) ||
                             (_translateAxisY && _translateAxisYMultiplier > 0.0f) ||
                             (_translateAxisZ && _translateAxisZMultiplier > 0.0f));
    const bool rotates =
        _rotationMasterMagnitude > 0.0f && ((_rotateAxisX && _rotateAxisXMultiplier > 0.0f) ||
                                            (_rotateAxisY && _rotateAxisYMultiplier > 0.0f) ||
                                            (_rotateAxisZ && _rotateAxisZMultiplier > 0.0f));
    return translates || rotates;
}

void PerlinCameraShake::OnNewTrauma(float value) {
    _trauma = std::clamp(value, 0.0f, 1.0f);
    // Before Start the rest pose is unknown; Start applies the trauma then.
    if (!restRecorded_ || !IsActiveAndEnabled()) return;
    if (_trauma > 0.0f && !_shakeJobRunning && CanShake())
        engine::StartRoutine(*this, ShakeRoutine());
}

// Maps a noise sample from 0..1 to -1..1, so the shake swings both ways around rest: 0.5 gives 0
// and 0.75 gives 0.5.
float PerlinCameraShake::GetPerlin(float seed) const {
    return (engine::PerlinNoise::Sample(seed, _sharedSamplingPoint) - 0.5f) * 2.0f;
}

float PerlinCameraShake::GetOffset(float seed, float multiplier) const {
    return GetPerlin(seed) * _translationMasterMagnitude * _trauma * multiplier;
}

engine::Task<> PerlinCameraShake::ShakeRoutine() {
    _shakeJobRunning = true;
    // Both flags are fixed for the life of this routine, while the axis switches and multipliers
    // are read again every frame.
    const bool shouldTranslate = _translationMasterMagnitude > 0.0f &&
                                 (_translateAxisX || _translateAxisY || _translateAxisZ);
    const bool shouldRotate =
        _rotationMasterMagnitude > 0.0f && (_rotateAxisX || _rotateAxisY || _rotateAxisZ);
    // A random starting point gives each routine a different stretch of noise.
    _sharedSamplingPoint = engine::Random::Shared().Range(0.0f, 1000.0f);
    engine::Transform& t = transform();
    for (;;) {
        while (_trauma != 0.0f) {
            const float dt = engine().time().deltaTime();
            // Strong trauma shakes faster as well as wider. At trauma 0.5 the factor is about
            // 0.81, so a frequency of 30 advances the noise by about 24 units per second.
            _sharedSamplingPoint += dt * std::pow(_trauma, FREQUENCY_DECAY) * _frequency;
            if (shouldTranslate) {
                const glm::vec3 offset{
                    _translateAxisX && _translateAxisXMultiplier > 0.0f
                        ? GetOffset(TRANSLATION_X_SEED, _translateAxisXMultiplier)
                        : 0.0f,
                    _translateAxisY && _translateAxisYMultiplier > 0.0f
                        ? GetOffset(TRANSLATION_Y_SEED, _translateAxisYMultiplier)
                        : 0.0f,
                    _translateAxisZ && _translateAxisZMultiplier > 0.0f
                        ? GetOffset(TRANSLATION_Z_SEED, _translateAxisZMultiplier)
                        : 0.0f};
                // Built from the rest position, not the current one, so offsets never add up into
                // drift.
                t.SetLocalPosition(_originalCamPosition + offset);
            }
            if (shouldRotate) {
                const glm::vec3 angles{_rotateAxisX && _rotateAxisXMultiplier > 0.0f
                                           ? GetOffset(ROTATION_X_SEED, _rotateAxisXMultiplier)
                                           : 0.0f,
                                       _rotateAxisY && _rotateAxisYMultiplier > 0.0f
                                           ? GetOffset(ROTATION_Y_SEED, _rotateAxisYMultiplier)
                                           : 0.0f,
                                       _rotateAxisZ && _rotateAxisZMultiplier > 0.0f
                                           ? GetOffset(ROTATION_Z_SEED, _rotateAxisZMultiplier)
                                           : 0.0f};
                t.SetLocalRotation(engine::Transform::FromEuler(angles) * _originalCamRotation);
            }
            // The constant term lets trauma reach zero instead of only approaching it, and the
            // clamp makes it exactly 0, which the loop condition needs. From 1 with a decay of 2,
            // a step of 0.02 s gives 0.948. The pose above used the value before this step, so a
            // small offset remains for the settling loop.
            _trauma = std::clamp(_trauma - dt * _decay * (_trauma + DURATION_DECAY), 0.0f, 1.0f);
            co_await engine::NextFrame();
        }
        for (;;) {
            // A trauma that came while settling, even on the last frame, shakes
            // again: nothing else would start a routine for it.
            if (_trauma != 0.0f) break;
            if (Near(t.LocalPosition(), _originalCamPosition, VECTOR_EQUALITY_TOLERANCE)) {
                // Writes the exact rest pose, so the leftover within the tolerance does not carry
                // into the next shake.
                t.SetLocalPosition(_originalCamPosition);
                t.SetLocalRotation(_originalCamRotation);
                _shakeJobRunning = false;
                co_return;
            }
            const float dt = engine().time().deltaTime();
            if (shouldTranslate)
                t.SetLocalPosition(MoveTowards(t.LocalPosition(), _originalCamPosition,
                                               _translationMasterMagnitude * dt));
            if (shouldRotate)
                t.SetLocalRotation(RotateTowards(t.LocalRotation(), _originalCamRotation,
                                                 _rotationMasterMagnitude * dt));
            co_await engine::NextFrame();
        }
    }
}

}  // namespace Gameplay
