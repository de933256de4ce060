#pragma once
// Smooth 2D gradient (Perlin) noise in [0, 1], the same on every run. Nearby
// inputs give nearby values; the value is 0.5 on every lattice point, which
// lies half a unit off the whole numbers (x + 0.5, y + 0.5), so whole-number
// inputs such as seeds reach most of the range. Used where motion should
// wander smoothly, such as camera shake.
namespace engine {

class PerlinNoise {
public:
    // Repeats every 256 units on each axis; non-finite inputs give 0.5.
    static float Sample(float x, float y);
};

}  // namespace engine
