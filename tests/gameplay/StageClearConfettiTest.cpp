/*
 * Checks that clearing a stage makes one short burst of confetti in the given colours, and that a
 * failed stage or a disabled component makes none. The fixture puts a particle system and the
 * confetti component on one object. The burst is set off by the stage's static completed event,
 * which comes either from cups being hit or from the test raising it directly.
 */
#include <set>
#include <tuple>

#include "StageFixture.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/effects/StageClearConfetti.h"

namespace gameplay_testing {
namespace {

class StageClearConfettiTest : public StageTest {
protected:
    StageClearConfettiTest() {
        engine::GameObject& o = Make(scene, "Confetti", nullptr, {10, 4, 0});
        particles = &o.AddComponent<engine::render::ParticleSystem>();
        particles->gravityModifier = 0.3f;
        particles->startLifetime = 1.5f;
        confetti = &o.AddComponent<StageClearConfetti>();
        confetti->particleSystem = particles;
        confetti->colors = {kRed, kGreen, kBlue};
        // Not a multiple of the three colours, so the pieces can't be shared out evenly; the count
        // must still come out exact.
        confetti->pieces = 31;
    }
    // The set folds equal colours together, so its size is the number of different colours among
    // the live particles.
    std::set<std::tuple<float, float, float>> Colours() const {
        std::set<std::tuple<float, float, float>> colours;
        for (const engine::render::Particle& p : particles->Particles())
            colours.emplace(p.startColor.r, p.startColor.g, p.startColor.b);
        return colours;
    }
    static constexpr glm::vec4 kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};
    engine::render::ParticleSystem* particles = nullptr;
    StageClearConfetti* confetti = nullptr;
};

TEST_F(StageClearConfettiTest, ClearingTheStageBurstsConfettiInEveryColour) {
    Cup& first = AddCup({6, 0, -1});
    Cup& second = AddCup({6, 0, 1});
    Start();
    first.OnHitCupTriggerHandler(*root);
    Seconds(1.0f);
    EXPECT_TRUE(particles->Particles().empty()) << "one cup left: the stage goes on";
    second.OnHitCupTriggerHandler(*root);
    Seconds(1.0f);  // the last cup's removal ends and the stage reports its clear
    ASSERT_EQ(particles->Particles().size(), 31u);
    EXPECT_EQ(Colours().size(), 3u);
    // A removal takes half a second, so the pieces are about 0.5 s old by now. Another 1.5 s takes
    // them past their lifetime.
    Seconds(particles->startLifetime);
    EXPECT_TRUE(particles->Particles().empty()) << "the celebration is short";
}

TEST_F(StageClearConfettiTest, AFailedStageOrADisabledConfettiBurstsNothing) {
    AddCup({6, 0, 0});
    Start();
    launcherComponent->ActiveBall()->DestroyBall();
    Seconds(0.2f);
    EXPECT_TRUE(particles->Particles().empty());

    confetti->SetEnabled(false);
    Stage::OnStageCompletedEvent(*stage);
    EXPECT_TRUE(particles->Particles().empty());
    confetti->SetEnabled(true);
    Stage::OnStageCompletedEvent(*stage);
    // Exactly one burst: the event missed while disabled is not made up for, and enabling again
    // leaves a single subscription.
    EXPECT_EQ(particles->Particles().size(), 31u);
}

}  // namespace
}  // namespace gameplay_testing
