#pragma once
// The async layer in one include: awaitable tasks and per-frame routines that
// resume on the main thread inside the engine's frame loop.
//
//   Task<int> Countdown(int from) {             // a task: lazy, awaitable
//       for (int i = from; i > 0; --i) co_await Delay(1.0f);
//       co_return from;
//   }
//   Task<> Cup::Vanish() {                       // bound below, so it never
//       co_await Delay(0.3f);                    // resumes into a destroyed cup
//       transform().SetLocalScale({0, 0, 0});
//   }
//   Vanish().BindTo(*this).Forget();             // start now, nobody awaits
//   Countdown(3).Then([](int n) { Log::Info("{}", n); });
//   std::string body = co_await RunOnWorker(&Download);  // off the main thread
//   RoutineHandle fade = StartRoutine(*this, FadeIn());  // ends when disabled
//
// Rules worth knowing:
// - Everything here is main-thread only except MainThread::Post and the
//   function given to RunOnWorker.
// - Waiting coroutines resume in AsyncSystem's Update, in the order in which
//   they began waiting; NextFrame and Delay never end in the frame they began.
// - An exception reaches whoever awaits the task; a failure of a task nobody
//   awaits (Forget, a routine, Then without an error handler) is logged as an
//   error. A cancellation reaches awaiters as TaskCanceled and is not logged.
// - A task bound to an owner (BindTo) and a routine are canceled when the
//   owner goes: their frame is destroyed, they never resume. A routine also
//   stops when its component is disabled or its object deactivated. Bind
//   every task that touches a component or reads it in a WaitUntil condition;
//   an unbound one would run on into a destroyed component.
// - When the engine is destroyed, every task still waiting is destroyed
//   without resuming and worker threads are stopped and joined.
// - GCC 12 miscompiles a lambda or a braced aggregate made inside a co_await
//   expression when it holds something with a destructor (std::string,
//   std::shared_ptr, std::vector...): it is copied bit by bit and destroyed
//   twice. Make it a named local first, then pass it (moving is fine):
//   `auto job = [url] {...}; co_await RunOnWorker(std::move(job));`.
//   Captures of `this`, pointers, references and numbers are not affected.
#include "engine/async/AsyncSystem.h"
#include "engine/async/Awaitables.h"
#include "engine/async/MainThread.h"
#include "engine/async/Task.h"
#include "engine/async/TaskSource.h"
#include "engine/async/Worker.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

inline RoutineHandle StartRoutine(Component& component, Task<void> routine) {
    return component.engine().Get<AsyncSystem>().StartRoutine(component, std::move(routine));
}
inline void StopRoutine(RoutineHandle routine) {
    Engine::Current().Get<AsyncSystem>().StopRoutine(routine);
}
inline void StopAllRoutines(Component& component) {
    component.engine().Get<AsyncSystem>().StopAllRoutines(component);
}
inline bool IsRoutineRunning(RoutineHandle routine) {
    return Engine::Current().Get<AsyncSystem>().IsRunning(routine);
}

}  // namespace engine
