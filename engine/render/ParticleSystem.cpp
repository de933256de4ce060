/*
 * Simulates particles on the CPU: each frame Update hands the elapsed time to Simulate, which
 * moves live particles, drops expired ones and only then emits, so a new particle first moves on
 * the next step. Play and Simulate both spawn through Emit, which enforces the cap. Emit leaves
 * the bounds as they were; its callers here refresh them afterwards.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace engine::render {
namespace {
constexpr float kGravity = 9.81f;
}  // namespace

void ParticleSystem::Seed() {
    if (seeded_) return;
    // Seeding happens once, at the first random draw, so a later change to randomSeed has no
    // effect.
    seeded_ = true;
    // From the shared generator, so a seeded run repeats its particles too.
    random_.Seed(randomSeed != 0 ? randomSeed : Random::Shared().NextUInt32());
}

float ParticleSystem::Random01() {
    Seed();
    return random_.Value();
}

// Live particles from an earlier run stay and count against maxParticles, which can shorten the
// new burst.
void ParticleSystem::Play() {
    emitting_ = true;
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
    Emit(burstCount);
    UpdateBounds();
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
    UpdateBounds();
}

void ParticleSystem::Emit(int count) {
    const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
    count = std::min(count, room);
    if (count <= 0) return;
    const Transform& t = transform();
    const glm::vec3 origin = t.Position();
    const glm::quat rotation = t.Rotation();
    // An angle of 0 gives cosCone 1 and a straight jet; 180 gives -1 and the whole sphere.
    const float cosCone = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
    for (int i = 0; i < count; ++i) {
        // Uniform over the spherical cap around +y.
        const float cosTheta = 1.0f - Random01() * (1.0f - cosCone);
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = Random01() * glm::two_pi<float>();
        const glm::vec3 local(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
        Particle p;
        p.position = origin;
        p.velocity = rotation * local * startSpeed;
        p.startColor = p.color = startColor;
        p.size = startSize;
        // The floor keeps the fade's age / lifetime from dividing by zero.
        p.lifetime = std::max(startLifetime, 1e-3f);
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt > 0.0f) {
        const glm::vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
        for (Particle& p : particles_) {
            p.age += dt;
            p.velocity += gravity * dt;
            p.position += p.velocity * dt;
            p.color = p.startColor;
            if (fadeOut) p.color.a *= std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f);
        }
        // Expired particles go before emission, freeing their room under the cap.
        std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

        if (emitting_) {
            cycleTime_ += dt;
            emitDebt_ += std::max(rateOverTime, 0.0f) * dt;
            // The fraction carries over: a rate of 10 with dt 0.25 owes 2.5, emits 2 and keeps
            // 0.5, so the next step emits 3.
            const int due = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(due);
            Emit(due);
            const float cycle = std::max(duration, 1e-3f);
            if (cycleTime_ >= cycle) {
                if (looping) {
                    // A step spanning several cycles still bursts once: with duration 1, a
                    // cycleTime_ of 2.5 becomes 0.5.
                    cycleTime_ = std::fmod(cycleTime_, cycle);
                    Emit(burstCount);
                } else {
                    emitting_ = false;
                }
            }
        }
    }
    // Runs even when dt is 0, so an empty system's bounds keep following its emitter.
    UpdateBounds();
}

void ParticleSystem::UpdateBounds() {
    if (particles_.empty()) {
        const glm::vec3 p = transform().Position();
        bounds_ = Bounds{p, p};
        return;
    }
    bounds_ = Bounds{particles_[0].position, particles_[0].position};
    float size = 0.0f;
    for (const Particle& p : particles_) {
        bounds_.Encapsulate(p.position);
        size = std::max(size, p.size);
    }
    bounds_.min -= glm::vec3(size * 0.5f);
    bounds_.max += glm::vec3(size * 0.5f);
}

void ParticleSystem::Start() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    Simulate(engine().time().deltaTime());
}

void ParticleSystem::OnEnable() {
    RenderSystem::AddUnique(engine().Get<RenderSystem>().particleSystems_, this);
}

void ParticleSystem::OnDisable() {
    if (RenderSystem* r = engine().Find<RenderSystem>()) std::erase(r->particleSystems_, this);
}

}  // namespace engine::render
