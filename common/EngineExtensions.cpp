/*
 * Plays animations to their end, switches objects on and off, works out scroll positions and
 * reparents transforms. Only the animation helper is asynchronous: it starts the state itself,
 * then returns a task from one of two small coroutines, one that fails and one that waits.
 */
#include "common/EngineExtensions.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "engine/async/Awaitables.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace QuillonCommon::Common::EngineExtensions {
namespace {

engine::Task<> Fail(std::string message) {
    throw std::runtime_error(message);
    // Never reached, but it makes this function a coroutine, so the exception goes into the task
    // instead of out of the call.
    co_return;
}

engine::Task<> WaitMilliseconds(int64_t milliseconds) {
    co_await engine::Delay(static_cast<float>(milliseconds) / 1000.0f);
}

}  // namespace

// Not a coroutine itself, so the state starts at the call, whether or not the task is awaited.
engine::Task<> PlayAwaitable(engine::Animator& animator, std::string clipName) {
    animator.Play(clipName);
    const engine::AnimationClip* clip = animator.controller().FindClip(clipName);
    if (!clip)
        return Fail("Not found clip : " + clipName +
                    " in animator : " + animator.gameObject().Name());
    // Speed is a playback rate, so the clip lasts its length divided by it; a
    // stopped animator would never end, so its caller is not kept waiting.
    if (animator.speed <= 0.0f) return WaitMilliseconds(0);
    // A 1.5 second clip at speed 2 lasts 750 milliseconds.
    const double lasts = static_cast<double>(clip->Length()) / animator.speed * 1000.0;
    return WaitMilliseconds(static_cast<int64_t>(std::trunc(lasts)));
}

void SetActive(engine::Transform& transform, bool active) {
    transform.gameObject().SetActive(active);
}

glm::vec2 FitIntoView(engine::ui::ScrollRect& scrollRect, const engine::Transform& child) {
    scrollRect.engine().Get<engine::ui::UiSystem>().Layout();
    const engine::Transform& viewport =
        scrollRect.viewport ? scrollRect.viewport->transform() : scrollRect.transform();
    // A viewport at (0, -10) and a child at (20, -300) give (-20, 310).
    return -(glm::vec2(viewport.LocalPosition()) + glm::vec2(child.LocalPosition()));
}

void SetParentWithResetPosition(engine::Transform& transform, engine::Transform* parent) {
    // The resets follow the move, so they hold relative to the new parent.
    transform.SetParent(parent);
    transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform.SetLocalPosition(glm::vec3(0.0f));
    transform.SetLocalScale(glm::vec3(1.0f));
}

}  // namespace QuillonCommon::Common::EngineExtensions
