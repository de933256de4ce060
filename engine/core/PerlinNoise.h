#pragma once
// Smooth 2D gradient (Perlin) noise in [0, 1], the same on every run. Nearby
// inputs give nearby values; the value is 0.5 on every integer lattice point.
// Used where motion should wander smoothly, such as camera shake.
namespace engine {

class PerlinNoise {
public:
    // Repeats every 256 units on each axis; non-finite inputs give 0.5.
    static float Sample(float x, float y);
};

}  // namespace engine
