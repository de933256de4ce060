#pragma once
// The engine's random numbers: a small PCG32 generator of our own, so a seed
// gives the same sequence on every machine and standard library. Game code
// draws from Random::Shared(); anything that needs its own reproducible
// stream makes an independent instance. Not thread-safe: main thread only.
//
//   engine::Random::Shared().Range(0, 3);        // 0, 1 or 2
//   engine::Random::Shared().Range(1.0f, 5.0f);  // 1 to 5, both included
#include <cstdint>

namespace engine {

class Random {
public:
    // Seeded from the operating system's entropy.
    Random();
    explicit Random(uint64_t seed) { Seed(seed); }

    // The process-wide generator; seeded from entropy on first use unless
    // the application seeds it (the --seed flag).
    static Random& Shared();

    // Restarts the sequence: the same seed gives the same draws.
    void Seed(uint64_t seed);

    // The next raw 32 bits.
    uint32_t NextUInt32();
    // Uniform in [0, bound); 0 when bound is 0.
    uint32_t Below(uint32_t bound);

    // Uniform integer from min (included) to maxExclusive (excluded).
    // min == maxExclusive gives min. With min > maxExclusive the range is
    // mirrored: the first bound stays included and the second excluded, so
    // Range(5, 2) gives 3, 4 or 5.
    int Range(int min, int maxExclusive);
    // Uniform float with both ends included; the bounds may come in either order.
    float Range(float min, float maxInclusive);
    // Uniform float in [0, 1], both ends included.
    float Value();

private:
    uint64_t state_ = 0;
    uint64_t increment_ = 0;
};

}  // namespace engine
