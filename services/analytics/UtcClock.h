#pragma once
// The current UTC time for sessions and event timestamps. Tests stand it
// still at a time of their choosing (UtcClock::Frozen), so the session rule
// can be checked to the second without waiting. Main thread only.
#include <chrono>

namespace Integration::Scripts::Analytics {

class UtcClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();

    // While it lives, Now() gives its time instead of the system's.
    class Frozen {
    public:
        explicit Frozen(TimePoint at);
        ~Frozen();
        Frozen(const Frozen&) = delete;
        Frozen& operator=(const Frozen&) = delete;

        void Set(TimePoint at);
        void Advance(std::chrono::system_clock::duration by);
    };
};

}  // namespace Integration::Scripts::Analytics
