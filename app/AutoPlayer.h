#pragma once
// Plays levels without a person (--autoplay N). It works the game as a
// player would: it looks at the active stage's cups for their aim points,
// drags through the UI's pointer routing to the input controller, watches
// the launcher's previewed arc (the aim marker snapping onto a cup) before
// letting go, and waits for the ball to land or come to rest. The windows
// between stages and levels it works by tapping their buttons by name: the
// victory window's claim, the restart window's continue while it is offered
// (a restart after three failures in a row) and an ad card's close, pressing
// back on a card that never goes. One JSON line per finished level goes to
// `out` once the next level has started.
#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/di/Injectable.h"
#include "engine/platform/PointerEvent.h"
#include "gameplay/levels/ILevelControllable.h"
#include "gameplay/levels/ILevelEventable.h"
#include "gameplay/progress/PlayerProgressContainer.h"
#include "gameplay/throwing/GameSettings.h"

namespace Gameplay {
class BallController;
class Ball;
class InputController;
class Stage;
}  // namespace Gameplay

namespace app {

class AutoPlayer final : public engine::Component, public engine::di::Injectable<AutoPlayer> {
public:
    // Game time one level may take before the run is given up as stuck.
    static constexpr double kMaxLevelSeconds = 900.0;
    // How long a thrown ball is watched before it counts as a miss.
    static constexpr double kSettleSeconds = 3.0;
    // Frames a drag takes to reach its first aim, as a hand would move.
    static constexpr int kMoveFrames = 4;
    // Failures of one stage in a row before the level is restarted instead.
    static constexpr int kContinuesPerStage = 3;
    // Real time a window may hold the game (its ads included) before the run
    // is given up as stuck behind it.
    static constexpr double kMaxWindowSeconds = 60.0;
    // Real time between taps on a window that has not answered yet.
    static constexpr double kRetapSeconds = 0.5;
    // Real time past the ads facade's own give-up after which an ad card still
    // up without its close is taken away with the back gesture.
    static constexpr double kBackAfterGiveUpSeconds = 5.0;
    // The pointer of the bot's drags, apart from the mouse's and the scripts'.
    static constexpr int kPointerId = -200;

    void Construct(Gameplay::ILevelControllable& level, Gameplay::ILevelEventable& events,
                   Gameplay::PlayerProgressContainer& progress,
                   const Gameplay::GameSettings& settings);
    // Set before the first frame: how many levels to play, where the level
    // lines and a give-up message go, and who hears the exit status (it may
    // outlive the bot, which goes with its scene).
    void Configure(int levels, std::ostream& out, std::ostream& err,
                   std::function<void(int status)> onFinished = {});

    bool Finished() const { return finished_; }
    // 0 once every level was completed, 1 when the run gave up.
    int ExitStatus() const { return exitStatus_; }
    int LevelsCompleted() const { return levelsDone_; }

    // Where the pointer must be dragged, from a press at `press` (window
    // pixels), for the aim to move by `aimOffset` (world x and z) under the
    // input controller's curves; the inverse of its drag mapping.
    static glm::vec2 PointerFor(const Gameplay::InputController& input, glm::vec2 screen,
                                glm::vec2 press, glm::vec3 aimOffset);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Phase { WaitForLauncher, Moving, Watching };
    // Playing the stage, or waiting behind the window of a completed level or a failed stage.
    enum class Flow { Playing, Victory, Restart };
    struct Target {
        engine::Ref<engine::Transform> aimPoint;
        int misses = 0;
        // Where it was last frame, to see a cup on a moving platform move,
        // and where along its line it was seen to turn back.
        glm::vec3 lastPosition{0.0f};
        double lastSeen = -1.0;
        glm::vec3 velocity{0.0f};
        glm::vec3 previousVelocity{0.0f};
        int samples = 0;
        glm::vec3 axis{0.0f};
        float turnLow = 0.0f, turnHigh = 0.0f;
        bool hasLow = false, hasHigh = false;

        bool Moving() const;
        // Seen long enough to tell how it moves (not just jumping into place).
        bool Settled() const;
        // Where it will be `seconds` from now, turning back where it was seen to turn.
        glm::vec3 Predict(float seconds) const;
    };

    void OnLevelCompleted() { levelCompleted_ = true; }
    void OnStageFailed() { stageFailed_ = true; }
    void AwaitWindow(Flow flow);
    void AwaitWindow();
    // Closes an ad card that offers its close, or takes one away that stays
    // up too long; true while a card is up.
    bool WorkAdCard(double now);
    // Taps the window's button; true once a tap went to an active one.
    bool TapWindowButton();
    bool OnlyMainScreen() const;
    void FinishLevel();
    void ResumePlay();
    void Finish(int status);

    bool FindLauncher();
    bool Ready() const;
    std::vector<engine::Transform*> VisibleAimPoints() const;
    Target& TargetFor(engine::Transform& aimPoint);
    void SampleTargets();
    // Where to aim so the ball meets a moving cup: a point on the table past
    // it, so the arc drops through the cup's aim point just when the cup,
    // followed along its line, gets there.
    glm::vec3 Lead(const Target& target) const;
    bool PlanThrow();
    void MoveOn();
    bool PreviewLandsOnTarget() const;
    bool PreviewBouncesOntoTarget() const;
    void Release();
    void Watch();

    Gameplay::PlayerProgress& PlayerProgress() const;
    void Send(engine::PointerEventType type, glm::vec2 position);
    void EndGesture();
    glm::vec3 StartPosition() const;

    Gameplay::ILevelControllable* level_ = nullptr;
    Gameplay::ILevelEventable* events_ = nullptr;
    engine::Ref<engine::Component> eventsOwner_;  // the component behind events_, if one
    Gameplay::PlayerProgressContainer* progress_ = nullptr;
    const Gameplay::GameSettings* settings_ = nullptr;
    std::ostream* out_ = nullptr;
    std::ostream* err_ = nullptr;
    int levelsWanted_ = 0;
    std::function<void(int)> onFinished_;

    bool levelCompleted_ = false;
    bool stageFailed_ = false;
    bool finished_ = false;
    int exitStatus_ = 1;
    int levelsDone_ = 0;
    int throws_ = 0;    // in the level being played
    int failures_ = 0;  // in the level being played
    int failuresInARow_ = 0;
    double levelStart_ = 0.0;

    Flow flow_ = Flow::Playing;
    double windowSince_ = 0.0;  // real time the flow started waiting for its window
    double tappedAt_ = -1.0;    // real time of the last tap on the window, or -1
    double cardSince_ = -1.0;   // real time an ad card was first seen up, or -1
    int wonLevel_ = 0;          // the level and its stage count, as they were when it was completed
    int wonStages_ = 0;
    int failedStage_ = 0;

    Phase phase_ = Phase::WaitForLauncher;
    engine::Ref<Gameplay::Stage> stage_;
    engine::Ref<Gameplay::BallController> launcher_;
    std::vector<Target> targets_;  // of the current stage, with their misses

    // The throw being aimed: the aims to try for its target, in order.
    engine::Ref<engine::Transform> aimTarget_;
    std::vector<glm::vec3> aims_;
    size_t aim_ = 0;
    static constexpr size_t kNoAim = static_cast<size_t>(-1);
    size_t bounceAim_ = kNoAim;  // the first aim whose bounce arc snapped onto the cup
    bool leading_ = false;       // aiming ahead of a moving cup: no snap to wait for
    int moveFrame_ = 0;
    bool pressed_ = false;
    glm::vec2 press_{0.0f}, pointer_{0.0f}, moveFrom_{0.0f}, moveTo_{0.0f};
    engine::Ref<Gameplay::Ball> thrown_;
    double thrownAt_ = 0.0;
};

}  // namespace app
