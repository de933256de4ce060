#pragma once
// The object layers the game's physics masks, camera culling and content
// agree on. Content files use the numbers.
#include <cstdint>

namespace Gameplay {

struct Layers {
    static constexpr int Default = 0;
    static constexpr int AimSpheres = 1;  // aim and bounce markers
    static constexpr int Ball = 6;
    static constexpr int Table = 7;
    static constexpr int Cups = 8;
    static constexpr int CupTriggers = 9;
    static constexpr int Obstacles = 10;
    static constexpr int BallPieces = 11;

    static constexpr uint32_t Bit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
    // What the launcher's arc preview can run into.
    static constexpr uint32_t LauncherMask = (1u << Table) | (1u << Cups) | (1u << Obstacles);
};

}  // namespace Gameplay
