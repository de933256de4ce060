#pragma once
// Helpers for scene objects that the common library's windows share:
//
//   co_await EngineExtensions::PlayAwaitable(animator, "show");  // until its clip has played
//   EngineExtensions::SetActive(panel.transform(), false);
//   scroll.SetContentPosition(EngineExtensions::FitIntoView(scroll, item.transform()));
//   EngineExtensions::SetParentWithResetPosition(icon.transform(), &slot.transform());
#include <string>

#include <glm/glm.hpp>

#include "engine/async/Task.h"
#include "engine/core/Transform.h"
#include "engine/tween/Animator.h"
#include "engine/ui/ScrollRect.h"

namespace QuillonCommon::Common::EngineExtensions {

// Plays the state `clipName` at once, then finds the controller's clip of
// exactly that name. Without one the task fails with "Not found clip : NAME
// in animator : OBJECT" and waits for nothing. Otherwise it completes after
// the clip's length divided by the speed, in whole milliseconds (cut toward
// zero) of game time; in the next frame when the speed is 0.
engine::Task<> PlayAwaitable(engine::Animator& animator, std::string clipName);

// Activates or deactivates the object that owns `transform`.
void SetActive(engine::Transform& transform, bool active);

// Lays the UI out now, then gives the content position that brings `child`
// into view: -(viewport local position + child local position), x and y.
// The viewport is the scroll view's own rectangle when it has none set.
glm::vec2 FitIntoView(engine::ui::ScrollRect& scrollRect, const engine::Transform& child);

// Moves `transform` under `parent` (null: to the scene's roots) with its
// local rotation, position and scale reset to identity, zero and one.
void SetParentWithResetPosition(engine::Transform& transform, engine::Transform* parent);

}  // namespace QuillonCommon::Common::EngineExtensions
