#pragma once
// The Game scene as the program builds it from the repository's assets,
// stepped headless at 60 frames a second, with a player's hand: it drags
// through the UI's pointer routing so the aim lands where it is asked to,
// and leads a cup on a moving platform by the ball's flight time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/GameAssets.h"
#include "app/GameScene.h"
#include "app/PlatformInstaller.h"
#include "app/SingleStageRunner.h"
#include "common/profile/UserProfileInstaller.h"
#include "common/save/SaveSystemInstaller.h"
#include "engine/core/Engine.h"
#include "engine/di/DiSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/UiSystem.h"
#include "gameplay/moving/MoveableBehaviour.h"
#include "gameplay/stage/Cup.h"
#include "gameplay/stage/Stage.h"
#include "gameplay/throwing/BallController.h"
#include "gameplay/throwing/GameSettings.h"
#include "gameplay/throwing/InputController.h"
#include "gameplay/trajectory/Trajectory.h"
#include "tests/support/TempFolder.h"

namespace game_testing {

class GameFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    // Where the thumb goes down: the middle of the screen, a quarter up.
    static constexpr glm::vec2 kThumb{0.5f, 0.25f};

    GameFixture() {
        auto& di = engine.Get<engine::di::DiSystem>();
        di.AddProjectInstaller<Installers::PlatformInstaller>(preferences);
        // The level flow's coins are the wallet's, which the profile keeps.
        di.AddProjectInstaller<QuillonCommon::SaveSystem::SaveSystemInstaller>(data.path());
        di.AddProjectInstaller<QuillonCommon::UserProfile::UserProfileInstaller>();
    }
    ~GameFixture() override { engine.Shutdown(); }

    void Play(const std::string& stagePath) {
        app::GameScene::Register(engine, stagePath);
        engine.scenes().LoadScene(app::GameScene::kName);
        engine.Step(kFrame);  // the scene switches in
        engine.Step(kFrame);  // the runner's first frame makes the stage
        runner = engine.scenes().FindObjectOfType<app::SingleStageRunner>();
        input = engine.scenes().FindObjectOfType<Gameplay::InputController>();
        ASSERT_NE(runner, nullptr);
        ASSERT_NE(input, nullptr);
        ASSERT_NE(runner->CurrentStage(), nullptr);
    }
    Gameplay::Stage& CurrentStage() const { return *runner->CurrentStage(); }
    Gameplay::BallController& Launcher() const { return *CurrentStage().ballController; }

    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i)
            engine.Step(kFrame);
    }
    // Steps until `done` holds or `seconds` have passed; whether it held.
    template <class Done>
    bool StepUntil(Done done, float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
            if (done()) return true;
            engine.Step(kFrame);
        }
        return done();
    }

    // Where a pointer must end, from kThumb, for the launcher to aim at `target`
    // (x and z count; the marker keeps its own height).
    glm::vec2 DragEnd(const glm::vec3& target) const {
        const glm::vec3 spawn = Launcher().aimBounds->SpawnPoint();
        const float dx = target.x - spawn.x;  // the vertical drag throws along +x
        const float dz = target.z - spawn.z;  // the horizontal drag, rightwards toward -z
        const float ty = Inverse(input->yCurve, std::abs(dx) / input->yMaxValue);
        const float tx = Inverse(input->xCurve, std::abs(dz) / input->xMaxValue);
        const glm::vec2 end = kThumb + glm::vec2((dz > 0 ? -tx : tx) * input->xOffset,
                                                 (dx < 0 ? -ty : ty) * input->yOffset);
        return end;
    }
    // A drag from kThumb to `end` (fractions of the screen, y up) and its release.
    void DragAndRelease(glm::vec2 end) {
        engine.Get<engine::ui::UiSystem>().Drag(ToWindow(kThumb), ToWindow(end), 4);
    }
    void ThrowAt(const glm::vec3& target) { DragAndRelease(DragEnd(target)); }
    // A finger that goes down at kThumb and moves to `end`, still pressing.
    void Hold(glm::vec2 end) {
        auto& ui = engine.Get<engine::ui::UiSystem>();
        engine::PointerEvent e;
        e.position = e.pressPosition = ToWindow(kThumb);
        for (auto type : {engine::PointerEventType::Down, engine::PointerEventType::BeginDrag}) {
            e.type = type;
            ui.Dispatch(e);
        }
        MoveTo(end);
    }
    // The held finger moves on to `end`.
    void MoveTo(glm::vec2 end) {
        engine::PointerEvent e;
        e.type = engine::PointerEventType::Drag;
        e.pressPosition = ToWindow(kThumb);
        e.position = ToWindow(end);
        engine.Get<engine::ui::UiSystem>().Dispatch(e);
    }
    // The held finger lifts at `end`.
    void Release(glm::vec2 end) {
        engine::PointerEvent e;
        e.pressPosition = ToWindow(kThumb);
        e.position = ToWindow(end);
        for (auto type : {engine::PointerEventType::EndDrag, engine::PointerEventType::Up}) {
            e.type = type;
            engine.Get<engine::ui::UiSystem>().Dispatch(e);
        }
    }
    glm::vec2 ToWindow(glm::vec2 fraction) {
        const glm::vec2 screen = engine.Get<engine::ui::UiSystem>().ScreenSize();
        return glm::vec2(fraction.x, 1.0f - fraction.y) * screen;
    }

    // Where the cup's aim point will be `ahead` seconds from now.
    glm::vec3 AimPointAhead(const Gameplay::Cup& cup, float ahead) {
        const glm::vec3 now = AimPointOf(cup);
        const auto* mover = cup.gameObject().GetComponentInParent<Gameplay::MoveableBehaviour>();
        if (!mover || !mover->isActivated) return now;
        const float since = static_cast<float>(engine.time().time() - mover->activationTime);
        auto at = [&](float t) {
            const float length = mover->amplitude;
            float r = std::fmod((t + mover->timeOffset) * mover->frequency, 2.0f * length);
            const float s = length - std::abs(r - length);
            const glm::vec3 local = glm::mix(mover->minPosition, mover->maxPosition, s / length) +
                                    mover->positionOffset;
            const engine::Transform* parent = mover->transform().Parent();
            return parent ? parent->TransformPoint(local) : local;
        };
        return now + (at(since + ahead) - at(since));
    }
    static glm::vec3 AimPointOf(const Gameplay::Cup& cup) {
        const auto* hittable = cup.gameObject().GetComponent<Gameplay::CupHittable>();
        return hittable && hittable->targetAimPoint ? hittable->targetAimPoint->Position()
                                                    : cup.transform().Position();
    }
    // Seconds from the throw until a ball launched at `target` comes down through `height`.
    float FlightTime(const glm::vec3& target, float height) const {
        const glm::vec3 start = Launcher().ActiveBall()->transform().Position();
        const glm::vec3 aim(target.x, Launcher().debugAimPoint->Position().y, target.z);
        const float k = assets.library()
                            .Load<Gameplay::GameSettings>("Settings/GameSettings")
                            ->ThrowAngleCoefficient;
        const glm::vec3 v = Gameplay::Trajectory::CalculateVelocity(start, aim, k);
        const float g = Gameplay::Trajectory::g();
        const float under = v.y * v.y - 2.0f * g * (height - start.y);
        return under > 0.0f ? (v.y + std::sqrt(under)) / g : 0.0f;
    }
    // Aims where the cup will be when the ball comes down to its rim.
    glm::vec3 LeadTarget(const Gameplay::Cup& cup, float rimHeight) {
        glm::vec3 target = AimPointOf(cup);
        for (int i = 0; i < 4; ++i) target = AimPointAhead(cup, FlightTime(target, rimHeight));
        return target;
    }

    // The t in [0, 1] at which the rising curve reaches `value`.
    static float Inverse(const engine::AnimationCurve& curve, float value) {
        float lo = 0.0f, hi = 1.0f;
        for (int i = 0; i < 40; ++i) {
            const float mid = 0.5f * (lo + hi);
            (curve.Evaluate(mid) < value ? lo : hi) = mid;
        }
        return 0.5f * (lo + hi);
    }

    testing_support::TempFolder data;
    engine::Preferences preferences{data.path()};
    engine::Engine engine;
    app::GameAssets assets{engine, {}};
    app::SingleStageRunner* runner = nullptr;
    Gameplay::InputController* input = nullptr;
};

}  // namespace game_testing
