/*
 * Decides when a queued wait is over: OnBegin notes the frame or clock at the start, and the
 * scheduler's pass asks IsReady in later Updates.
 */
#include "engine/async/Awaitables.h"

#include <stdexcept>

#include "engine/core/Time.h"

namespace engine {
namespace async_detail {
namespace {
// Stepped clocks add float frame times; a wait of exactly n frames' worth of
// time must end on the nth frame, not one later because of rounding.
constexpr double kTimeTolerance = 1e-5;
}  // namespace

void NextFrameAwaiter::OnBegin(const Time& time) {
    frame_ = time.frameCount();
}

bool NextFrameAwaiter::IsReady(const Time& time) {
    return time.frameCount() > frame_;
}

// NaN fails the comparison and so becomes 0, just as negative values do.
DelayAwaiter::DelayAwaiter(float seconds, bool scaled)
    : seconds_(seconds > 0.0f ? seconds : 0.0f), scaled_(scaled) {}

double DelayAwaiter::Now(const Time& time) const {
    return scaled_ ? time.time() : time.unscaledTime();
}

void DelayAwaiter::OnBegin(const Time& time) {
    frame_ = time.frameCount();
    start_ = Now(time);
}

bool DelayAwaiter::IsReady(const Time& time) {
    // For 0.5 seconds begun at clock 2.0, a reading of 2.499995 gives 0.499995 + 0.00001, which is
    // enough.
    return time.frameCount() > frame_ && Now(time) - start_ + kTimeTolerance >= seconds_;
}

WaitUntilAwaiter::WaitUntilAwaiter(std::function<bool()> predicate)
    : predicate_(std::move(predicate)) {
    if (!predicate_) throw std::invalid_argument("WaitUntil needs a condition");
}

bool WaitUntilAwaiter::await_ready() {
    return predicate_();
}

bool WaitUntilAwaiter::IsReady(const Time&) {
    try {
        return predicate_();
    } catch (...) {
        // Kept instead of thrown into the scheduler's pass; returning true ends the wait, and
        // await_resume rethrows inside the coroutine.
        error_ = std::current_exception();
        return true;
    }
}

void WaitUntilAwaiter::await_resume() const {
    if (error_) std::rethrow_exception(error_);
}

}  // namespace async_detail

async_detail::WaitUntilAwaiter WaitWhile(std::function<bool()> predicate) {
    // Checked here because the lambda below is never empty and would pass the awaiter's own check.
    if (!predicate) throw std::invalid_argument("WaitWhile needs a condition");
    return async_detail::WaitUntilAwaiter([p = std::move(predicate)] { return !p(); });
}

}  // namespace engine
