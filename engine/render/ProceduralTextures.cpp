#include "engine/render/ProceduralTextures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

namespace engine::render {
namespace {

constexpr int kSide = 128;

// A repeatable hash of a lattice point: the pictures are the same every run.
float Hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

// Smooth value noise in [0, 1] over a lattice of `cellsU` by `cellsV` cells
// (powers of two) across the picture, wrapping at its edges so the picture tiles.
float TiledNoise(float u, float v, int cellsU, int cellsV, uint32_t seed) {
    const float x = u * static_cast<float>(cellsU), y = v * static_cast<float>(cellsV);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // A mask wraps like a modulo for powers of two, negative lattice points included.
    auto at = [&](int i, int j) { return Hash(i & (cellsU - 1), j & (cellsV - 1), seed); };
    const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
    const float top = glm::mix(at(x0, y0), at(x0 + 1, y0), sx);
    const float bottom = glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
    return glm::mix(top, bottom, sy);
}

// Octaves of TiledNoise from `cells` upward, in [0, 1].
float Fractal(float u, float v, int cells, int octaves, uint32_t seed) {
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += TiledNoise(u, v, cells << o, cells << o, seed + static_cast<uint32_t>(o)) * weight;
        total += weight;
        weight *= 0.5f;
    }
    return sum / total;
}

// Grain running along u: bright and dark bands, bent by noise, with fine streaks.
float Grain(float u, float v, int rings, uint32_t seed) {
    const float warp = Fractal(u, v, 4, 3, seed) - 0.5f;
    const float bands =
        std::sin((v * static_cast<float>(rings) + warp * 0.8f) * glm::two_pi<float>());
    const float streaks = TiledNoise(u, v, kSide / 16, kSide / 2, seed + 11);
    return 0.78f + 0.1f * bands + 0.1f * (streaks - 0.5f);
}

Image Shade(float (*shade)(float, float, int, int)) {
    Image image(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kSide;
            const float v = (static_cast<float>(y) + 0.5f) / kSide;
            const auto grey = static_cast<uint8_t>(
                std::lround(std::clamp(shade(u, v, x, y), 0.0f, 1.0f) * 255.0f));
            uint8_t* p = image.At(x, y);
            p[0] = p[1] = p[2] = grey;
            p[3] = 255;
        }
    return image;
}

// Short fibres: soft blotches and a fine per-pixel fuzz, low in contrast so
// the table's own colour stays what it is.
float Felt(float u, float v, int x, int y) {
    return 0.9f + 0.08f * (Fractal(u, v, 8, 3, 1) - 0.5f) + 0.06f * (Hash(x, y, 2) - 0.5f);
}

float Wood(float u, float v, int, int) {
    return Grain(u, v, 6, 20);
}

// Boards along u, four across the picture, with dark seams, each board its
// own shade and its end joints staggered.
float Planks(float u, float v, int, int) {
    constexpr int kBoards = 4;
    const float across = v * kBoards;
    const int board = static_cast<int>(across);
    const float inBoard = across - static_cast<float>(board);
    // Joints clear of the picture's edge, so its wrap never doubles one.
    const float joint = std::fmod(u + 0.5f + 0.37f * static_cast<float>(board), 1.0f);
    const float shade = 0.85f + 0.15f * (Hash(board, 0, 30) - 0.5f);
    float grey = Grain(u, v, 10, 31 + static_cast<uint32_t>(board)) * shade;
    if (inBoard < 0.03f || inBoard > 0.97f || joint < 0.008f) grey *= 0.45f;
    return grey;
}

// A faint trellis of diagonal lines over a mottle: it reads the same turned
// either way, so walls facing any direction match.
float Wallpaper(float u, float v, int, int) {
    constexpr float kDiamonds = 4.0f;
    const float a = std::abs(std::sin((u + v) * kDiamonds * glm::pi<float>()));
    const float b = std::abs(std::sin((u - v) * kDiamonds * glm::pi<float>()));
    const float line = 1.0f - std::pow(std::min(a, b), 0.25f);
    return 0.9f - 0.12f * line + 0.05f * (Fractal(u, v, 8, 3, 40) - 0.5f);
}

// Four bands from pole to pole on a ball (u runs round a sphere), softened
// at their edges so they stay clean when the picture is filtered down.
float Stripes(float u, float v, int, int) {
    constexpr float kBands = 4.0f;
    // Band edges a quarter band off the picture's edge, so the wrap never cuts one.
    const float wave = std::sin((u * kBands + 0.25f) * glm::two_pi<float>());
    return 0.5f + 0.46f * glm::smoothstep(-0.15f, 0.15f, wave) +
           0.04f * (TiledNoise(u, v, 8, 8, 60) - 0.5f);
}

// Dots on a sphere's map: u spans twice the angle v does, so cells twice as
// many across as down are square on the ball and their dots round.
float Dots(float u, float v, int, int) {
    constexpr float kColumns = 8.0f, kRows = 4.0f;
    const float cu = u * kColumns - std::floor(u * kColumns) - 0.5f;
    const float cv = v * kRows - std::floor(v * kRows) - 0.5f;
    const float distance = std::sqrt(cu * cu + cv * cv);
    return 1.0f - 0.7f * (1.0f - glm::smoothstep(0.26f, 0.3f, distance));
}

// Squares on a ball, dark and light by turns, square for the same reason
// as the dots.
float Checker(float u, float v, int, int) {
    constexpr float kColumns = 8.0f, kRows = 4.0f;
    auto edge = [](float t) {
        return glm::smoothstep(-0.04f, 0.04f, std::sin(t * glm::pi<float>()) * 0.5f);
    };
    // Square edges half a square off the picture's edge, as the stripes'.
    const float a = edge(u * kColumns + 0.5f), b = edge(v * kRows + 0.5f);
    const float light = a * b + (1.0f - a) * (1.0f - b);
    return 0.35f + 0.6f * light;
}

// Fine lengthwise streaks, the look of brushed metal under a tint.
float Brushed(float u, float v, int, int) {
    return 0.82f + 0.18f * (TiledNoise(u, v, kSide / 16, kSide, 50) - 0.5f) +
           0.08f * (TiledNoise(u, v, 4, 4, 51) - 0.5f);
}

struct Entry {
    std::string_view name;
    float (*shade)(float, float, int, int);
};
constexpr std::array<Entry, 8> kEntries{{
    {"Felt", Felt},
    {"Wood", Wood},
    {"Planks", Planks},
    {"Wallpaper", Wallpaper},
    {"Stripes", Stripes},
    {"Dots", Dots},
    {"Checker", Checker},
    {"Brushed", Brushed},
}};

}  // namespace

std::shared_ptr<const Image> ProceduralTextures::Find(std::string_view name) {
    // Drawn on first use only, so content that names none pays nothing.
    static std::array<std::shared_ptr<const Image>, kEntries.size()> drawn;
    for (size_t i = 0; i < kEntries.size(); ++i)
        if (kEntries[i].name == name) {
            if (!drawn[i]) drawn[i] = std::make_shared<const Image>(Shade(kEntries[i].shade));
            return drawn[i];
        }
    return nullptr;
}

Image ProceduralTextures::Draw(std::string_view name) {
    for (const Entry& entry : kEntries)
        if (entry.name == name) return Shade(entry.shade);
    return Image();
}

std::span<const std::string_view> ProceduralTextures::Names() {
    static const std::array<std::string_view, kEntries.size()> names = [] {
        std::array<std::string_view, kEntries.size()> n;
        for (size_t i = 0; i < kEntries.size(); ++i) n[i] = kEntries[i].name;
        return n;
    }();
    return names;
}

}  // namespace engine::render
