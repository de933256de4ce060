#pragma once
// A small particle system drawn as camera-facing quads: a burst at the start
// of each cycle and/or continuous emission, in a cone around the object's +y.
// Particles live in world space (they stay behind when the emitter moves),
// fall with gravity and fade out over their lifetime. Runs on scaled time.
//
//   auto& splash = cup.AddComponent<ParticleSystem>();
//   splash.burstCount = 30;
//   splash.startColor = {0.9f, 0.7f, 0.2f, 1.0f};
//   splash.Play();
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace engine {
template <class T>
class FieldSet;
}

namespace engine::render {

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec4 color{1.0f};  // as drawn now
    glm::vec4 startColor{1.0f};
    float size = 0.1f;
    float age = 0.0f;
    float lifetime = 1.0f;
};

class ParticleSystem final : public Component {
  public:
    // The most particles authored content may ask for (maxParticles, burstCount).
    static constexpr int kMaxParticles = 10000;

    float duration = 1.0f;  // seconds of one emission cycle
    bool looping = false;
    bool playOnAwake = false;  // plays on its first frame
    float startLifetime = 1.0f;
    float startSpeed = 3.0f;
    float startSize = 0.1f;
    glm::vec4 startColor{1.0f};
    float gravityModifier = 1.0f;  // times 9.81 m/s² downward
    float coneAngle = 25.0f;       // degrees off the object's +y
    int burstCount = 20;           // at the start of every cycle
    float rateOverTime = 0.0f;     // particles per second while emitting
    int maxParticles = 500;
    bool fadeOut = true;      // alpha falls to 0 over each particle's life
    uint64_t randomSeed = 0;  // 0: drawn from the shared generator
    // Tints and textures the quads; a soft round dot when empty.
    std::shared_ptr<Material> material;

    // Starts a cycle from the beginning (the burst comes at once).
    void Play();
    // Ends emission; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits `count` particles now, within maxParticles.
    void Emit(int count);
    bool IsEmitting() const { return emitting_; }
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    const std::vector<Particle>& Particles() const { return particles_; }
    Bounds WorldBounds() const { return bounds_; }
    // Advances the simulation by `dt` seconds (Update does it with scaled time).
    void Simulate(float dt);

    static void Fields(FieldSet<ParticleSystem>& f);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Seed();
    float Random01();
    void UpdateBounds();

    std::vector<Particle> particles_;
    Random random_{1};
    bool seeded_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    Bounds bounds_;
};

}  // namespace engine::render
