/*
 * Plays levels with the pointer events and button taps a person would produce, and prints one JSON
 * line for each level won. Update works as two nested state machines: flow_ tells whether a stage
 * is being played or a victory or restart window answered, and during play phase_ goes from
 * waiting for the launcher to dragging the aim to watching the ball, and back. Cup positions are
 * sampled all the while, so that moving cups can be led. Windows, ads and levels have time limits,
 * and Finish ends the run with a status.
 */
#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/AimGeometry.h"
#include "app/BackGesture.h"
#include "app/GameState.h"
#include "app/ResidentMemory.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/UiSystem.h"
#include "gameplay/levels/ILevelControllable.h"
#include "gameplay/levels/ILevelEventable.h"
#include "gameplay/progress/PlayerProgressContainer.h"
#include "gameplay/stage/Stage.h"
#include "gameplay/throwing/Ball.h"
#include "gameplay/throwing/BallController.h"
#include "gameplay/throwing/InputController.h"
#include "gameplay/trajectory/Hittables.h"
#include "sdk/ads/AdCard.h"
#include "services/ads/AdsService.h"
#include "ui/windows/rateus/RateUsPopupWidget.h"

namespace app {
namespace {

using Gameplay::BallController;

// Aims tried around a cup's aim point along the throw (world x): straight
// at it first, then a little long and short of it.
constexpr float kAimOffsets[] = {0.0f, 0.25f, -0.25f, 0.5f, -0.5f, 0.8f};
// How close the previewed marker must sit to a cup's aim point to count as snapped onto it.
constexpr float kSnap = 1e-3f;
// Depth (z) gets a looser limit than the other two axes: a marker 0.03 off in z still counts as
// snapped, one 0.03 off in x does not.
constexpr float kSnapDepth = 0.05f;
// Slower than this (world units a second) a cup counts as standing still.
constexpr float kStill = 0.05f;
// The windows' buttons, tapped by name as a player would.
constexpr std::string_view kClaimButton = "ClaimButton";
constexpr std::string_view kContinueButton = "ContinueButton";
constexpr std::string_view kRestartButton = "RestartButton";
// The window under the victory and restart windows while a level is played.
constexpr std::string_view kMainScreenWindow = "MainScreenWindowController";

// The time at which a non-decreasing curve over [0, 1] reaches `value`.
float InvertCurve(const engine::AnimationCurve& curve, float value) {
    float lo = 0.0f, hi = 1.0f;
    // Outside the curve's range the nearer end is given, so a value above the maximum becomes a
    // full drag.
    if (curve.Evaluate(lo) >= value) return lo;
    if (curve.Evaluate(hi) <= value) return hi;
    // Forty halvings of [0, 1] go below what a float can tell apart.
    for (int i = 0; i < 40; ++i) {
        const float mid = 0.5f * (lo + hi);
        (curve.Evaluate(mid) < value ? lo : hi) = mid;
    }
    return 0.5f * (lo + hi);
}

bool SnappedOnto(const glm::vec3& marker, const glm::vec3& aimPoint) {
    return std::abs(marker.x - aimPoint.x) < kSnap && std::abs(marker.y - aimPoint.y) < kSnap &&
           std::abs(marker.z - aimPoint.z) < kSnapDepth;
}

}  // namespace

void AutoPlayer::Construct(Gameplay::ILevelControllable& level, Gameplay::ILevelEventable& events,
                           Gameplay::PlayerProgressContainer& progress,
                           const Gameplay::GameSettings& settings) {
    level_ = &level;
    events_ = &events;
    // Kept as a component reference so that the destruction of the controller can be noticed,
    // which the bare interface pointer would not show. It stays null if the events object is no
    // component.
    eventsOwner_ = dynamic_cast<engine::Component*>(&events);
    progress_ = &progress;
    settings_ = &settings;
}

// Has to run before Start, which throws without an output stream. The streams are kept as pointers
// and must outlive the bot.
void AutoPlayer::Configure(int levels, std::ostream& out, std::ostream& err,
                           std::function<void(int status)> onFinished) {
    levelsWanted_ = levels;
    out_ = &out;
    err_ = &err;
    onFinished_ = std::move(onFinished);
}

// Runs the input controller's curves backwards, from a wanted aim offset to the drag that gives
// it. With a linear yCurve, a yMaxValue of 4 and an offset of 2 along x, the curve must reach 0.5,
// so the pointer goes up by half of yOffset times the screen height.
glm::vec2 AutoPlayer::PointerFor(const Gameplay::InputController& input, glm::vec2 screen,
                                 glm::vec2 press, glm::vec3 aimOffset) {
    // Dragging up moves the aim along +x, dragging right along -z.
    const float along = aimOffset.x, across = -aimOffset.z;
    // The curves are searched by magnitude; the sign is put back on the result afterwards.
    const float ty = InvertCurve(input.yCurve, std::abs(along) / input.yMaxValue);
    const float tx = InvertCurve(input.xCurve, std::abs(across) / input.xMaxValue);
    const float up = (along < 0.0f ? -1.0f : 1.0f) * ty * input.yOffset * screen.y;
    const float right = (across < 0.0f ? -1.0f : 1.0f) * tx * input.xOffset * screen.x;
    return {press.x + right, press.y - up};  // window y grows downward
}

void AutoPlayer::Start() {
    if (!level_ || !events_ || !progress_ || !out_)
        throw std::logic_error("AutoPlayer: it was not injected and configured");
    events_->OnLevelCompletedEvent().Subscribe(this, &AutoPlayer::OnLevelCompleted);
    events_->OnStageFailedEvent().Subscribe(this, &AutoPlayer::OnStageFailed);
    levelStart_ = engine().time().time();
    // Asked for no levels, the bot succeeds at once.
    if (levelsWanted_ <= 0) Finish(0);
}

void AutoPlayer::OnDestroy() {
    // The level controller may have gone first; its events went with it.
    if (!events_ || !eventsOwner_) return;
    events_->OnLevelCompletedEvent().Unsubscribe(this, &AutoPlayer::OnLevelCompleted);
    events_->OnStageFailedEvent().Unsubscribe(this, &AutoPlayer::OnStageFailed);
}

// The gesture is closed first so that the UI is not left with a held pointer. The status is handed
// over before Quit, so the caller has it when the loop ends.
void AutoPlayer::Finish(int status) {
    EndGesture();
    finished_ = true;
    exitStatus_ = status;
    if (onFinished_) onFinished_(status);
    engine().Quit();
}

// The order of the checks matters: level results come first, then an open window, then whatever
// covers the stage, then the time limit, and only when none of these applies is a throw worked on.
void AutoPlayer::Update() {
    if (finished_) return;
    // An Id that was set but no longer resolves means the controller was destroyed. An Id that was
    // never set only means the events object was not a component, which is no error.
    if (eventsOwner_.Id() != engine::ObjectId{} && !eventsOwner_) {
        *err_ << "autoplay: the level controller is gone\n";
        return Finish(1);
    }
    if (levelCompleted_) {
        levelCompleted_ = false;
        // Noted now, because the controller has moved on to the next level by the time FinishLevel
        // prints them.
        wonLevel_ = level_->Level();
        wonStages_ = level_->StagesCount();
        return AwaitWindow(Flow::Victory);
    }
    if (stageFailed_) {
        stageFailed_ = false;
        ++failures_;
        // failures_ goes into the level's report, while this count decides between continuing and
        // restarting.
        ++failuresInARow_;
        failedStage_ = level_->ActiveStage();
        return AwaitWindow(Flow::Restart);
    }
    if (flow_ != Flow::Playing) return AwaitWindow();
    // An ad over the stage takes every pointer and holds game time: nothing to play until it goes.
    const double now = engine().time().unscaledTime();
    if (WorkAdCard(now)) {
        EndGesture();
        if (now - cardSince_ <= kMaxWindowSeconds) return;
        *err_ << fmt::format("autoplay: an ad held level {} for {} s\n", level_->Level(),
                             kMaxWindowSeconds);
        return Finish(1);
    }
    // The rate-us prompt after a level: the bot, like a player with no opinion yet, asks
    // to be reminded later (it would otherwise stand over the stage for good).
    if (auto& ui = engine().Get<engine::ui::UiSystem>();
        ui.Find(UI::Windows::RateUsPopup::RateUsPopupWidget::kLaterButtonName)) {
        EndGesture();
        ui.Tap(UI::Windows::RateUsPopup::RateUsPopupWidget::kLaterButtonName);
        return;
    }
    // Measured in game time, so an ad that holds the game still does not use up the level's limit.
    if (engine().time().time() - levelStart_ > kMaxLevelSeconds) {
        *err_ << fmt::format("autoplay: level {} was not completed in {} s of game time\n",
                             level_->Level(), kMaxLevelSeconds);
        return Finish(1);
    }
    // Done in every phase, so cup speeds stay current while a throw is dragged or watched.
    SampleTargets();
    switch (phase_) {
        case Phase::WaitForLauncher:
            // PlanThrow comes last in the chain because it presses the pointer; it must not run
            // before the launcher is found and ready.
            if (FindLauncher() && Ready() && PlanThrow()) phase_ = Phase::Moving;
            break;
        case Phase::Moving:
            MoveOn();
            break;
        case Phase::Watching:
            Watch();
            break;
    }
}

// Starts the wait for a window and drops any throw in progress. A time of -1 means "not yet" for
// both the tap and the ad card. Clearing stage_ makes FindLauncher look for the stage afresh when
// play resumes.
void AutoPlayer::AwaitWindow(Flow flow) {
    EndGesture();
    flow_ = flow;
    windowSince_ = engine().time().unscaledTime();
    tappedAt_ = cardSince_ = -1.0;
    phase_ = Phase::WaitForLauncher;
    stage_ = nullptr;
}

// Runs every frame until the window is dealt with. The window counts as answered only after a tap,
// so the frames before it opens, when just the main screen is up, are not mistaken for its having
// closed.
void AutoPlayer::AwaitWindow() {
    // Real time: an ad holds game time still while it shows.
    const double now = engine().time().unscaledTime();
    // The limit covers the whole wait, ads included, since neither taps nor ad cards move
    // windowSince_.
    if (now - windowSince_ > kMaxWindowSeconds) {
        *err_ << fmt::format(
            "autoplay: the {} window of level {} held the game for {} s (open windows: {})\n",
            flow_ == Flow::Victory ? "victory" : "restart", level_->Level(), kMaxWindowSeconds,
            fmt::join(GameState::OpenWindows(engine()), ", "));
        return Finish(1);
    }
    if (WorkAdCard(now)) return;
    // Its window answered a tap and is gone; after a victory the next level is in.
    if (tappedAt_ >= 0.0 && OnlyMainScreen() &&
        (flow_ == Flow::Restart || level_->Level() != wonLevel_))
        return flow_ == Flow::Victory ? FinishLevel() : ResumePlay();
    // A tap while the window still fades in or its flow is under way is ignored: tap again.
    if ((tappedAt_ < 0.0 || now - tappedAt_ >= kRetapSeconds) && TapWindowButton()) tappedAt_ = now;
}

// Tells whether an ad card is up, in which case the caller leaves everything else alone for this
// frame. The close button is tapped as soon as it exists; the back gesture is used only once the
// facade's own give-up time plus a margin has passed.
bool AutoPlayer::WorkAdCard(double now) {
    if (!BackGesture::AdShown(engine())) {
        // Cleared so that the next card is timed from its own start.
        cardSince_ = -1.0;
        return false;
    }
    if (cardSince_ < 0.0) cardSince_ = now;
    auto& ui = engine().Get<engine::ui::UiSystem>();
    if (ui.Find(sdk::AdCard::kCloseButtonName)) {
        ui.Tap(sdk::AdCard::kCloseButtonName);
    } else if (now - cardSince_ > Integration::Scripts::Ads::AdsService::kShowGiveUpSeconds +
                                      kBackAfterGiveUpSeconds) {
        // The facade should have taken it away by now; a player would press back.
        BackGesture::Press(engine());
    }
    return true;
}

// Continues while the failures in a row stay below kContinuesPerStage, then restarts. Were the
// limit 2, the first failure would be continued and the second would restart. Gives false when the
// button is not up, so the caller tries again next frame.
bool AutoPlayer::TapWindowButton() {
    auto& ui = engine().Get<engine::ui::UiSystem>();
    std::string_view button = kRestartButton;
    if (flow_ == Flow::Victory)
        button = kClaimButton;
    else if (failuresInARow_ < kContinuesPerStage && ui.Find(kContinueButton))
        button = kContinueButton;
    if (!ui.Find(button)) return false;
    if (button == kRestartButton) failuresInARow_ = 0;
    return ui.Tap(button);
}

// A popup over the main screen makes two open windows, which still counts as waiting.
bool AutoPlayer::OnlyMainScreen() const {
    const std::vector<std::string> open = GameState::OpenWindows(engine());
    return open.size() == 1 && open[0] == kMainScreenWindow;
}

void AutoPlayer::FinishLevel() {
    // The report uses the level and stage count noted at the victory, not the controller's present
    // ones. It is flushed line by line, so someone following the output sees each level as it
    // ends.
    ++levelsDone_;
    *out_ << fmt::format(
                 R"({{"level":{},"stages":{},"throws":{},"failures":{},"coins":{},"rss_kb":{}}})",
                 wonLevel_, wonStages_, throws_, failures_, PlayerProgress().Coins(),
                 ResidentKilobytes())
          << std::endl;
    // These counts are per level, so they start over once the line is written.
    throws_ = failures_ = failuresInARow_ = 0;
    flow_ = Flow::Playing;
    levelStart_ = engine().time().time();
    if (levelsDone_ >= levelsWanted_) Finish(0);
}

// levelStart_ is left as it is, so all attempts at one level share a single time limit.
void AutoPlayer::ResumePlay() {
    // A continue whose ad did not pay restarted the level instead.
    if (level_->ActiveStage() != failedStage_) failuresInARow_ = 0;
    flow_ = Flow::Playing;
}

// Keeps the known stage while it is active. Otherwise it forgets the stage, the launcher and the
// cup records, whose speeds and misses belong to the old stage, and looks again. Gives false when
// there is no stage or it has no launcher.
bool AutoPlayer::FindLauncher() {
    if (Gameplay::Stage* stage = stage_.Get(); stage && stage->gameObject().ActiveInHierarchy())
        return launcher_.Get() != nullptr;
    stage_ = nullptr;
    launcher_ = nullptr;
    targets_.clear();
    // Takes the first stage found: the loop returns on its first pass.
    for (Gameplay::Stage* stage : scene().FindObjectsOfType<Gameplay::Stage>()) {
        stage_ = stage;
        launcher_ = stage->ballController;
        return launcher_.Get() != nullptr;
    }
    return false;
}

bool AutoPlayer::Ready() const {
    const BallController* launcher = launcher_.Get();
    if (!launcher || !launcher->InputEnabled()) return false;
    const Gameplay::Ball* ball = launcher->ActiveBall();
    return ball && ball->gameObject().ActiveInHierarchy();
}

std::vector<engine::Transform*> AutoPlayer::VisibleAimPoints() const {
    std::vector<engine::Transform*> points;
    const Gameplay::Stage* stage = stage_.Get();
    if (!stage) return points;
    for (auto* cup : stage->gameObject().GetComponentsInChildren<Gameplay::CupHittable>()) {
        // A cup the ball has landed in drops its collider at once and floats away.
        const auto* collider = cup->gameObject().GetComponent<engine::physics::Collider>();
        // Only a collider that is switched off hides a cup; a cup without one still counts.
        if (collider && !collider->Enabled()) continue;
        if (engine::Transform* aim = cup->targetAimPoint.Get()) points.push_back(aim);
    }
    return points;
}

// Finds the cup's record or adds one without misses. Records last from throw to throw until
// FindLauncher clears them with a change of stage.
AutoPlayer::Target& AutoPlayer::TargetFor(engine::Transform& aimPoint) {
    for (Target& t : targets_)
        if (t.aimPoint == engine::Ref<engine::Transform>(aimPoint)) return t;
    targets_.push_back({&aimPoint, 0});
    return targets_.back();
}

bool AutoPlayer::Target::Moving() const {
    return glm::length(velocity) > kStill;
}

// The first sighting gives no velocity, so three samples take four sightings. The limit on the
// change in velocity holds a throw back while a cup is speeding up or has just turned.
bool AutoPlayer::Target::Settled() const {
    return samples >= 3 && glm::length(velocity - previousVelocity) < 0.1f;
}

// Carries the cup on along its axis at its present speed and mirrors it at the turns seen so far.
// With a turn at 2, a cup at 1.5 moving at 1 per second would be at 2.5 after a second, which
// folds back to 2 * 2 - 2.5 = 1.5. Without a known turn it goes straight on.
glm::vec3 AutoPlayer::Target::Predict(float seconds) const {
    const glm::vec3 p = aimPoint->Position();
    if (!Moving()) return p;
    const float along = glm::dot(velocity, axis);
    const float s0 = glm::dot(p, axis);
    float s = s0 + along * seconds;
    // At most four turns are followed, which bounds the work for a cup with a short path and a
    // long flight.
    for (int i = 0; i < 4; ++i) {
        if (hasHigh && s > turnHigh)
            s = 2.0f * turnHigh - s;
        else if (hasLow && s < turnLow)
            s = 2.0f * turnLow - s;
        else
            break;
    }
    return p + axis * (s - s0);
}

void AutoPlayer::SampleTargets() {
    if (!FindLauncher()) return;
    const double now = engine().time().time();
    for (engine::Transform* point : VisibleAimPoints()) {
        Target& t = TargetFor(*point);
        const glm::vec3 p = point->Position();
        // The first sighting only records a position. A frame in which game time stood still is
        // left out too, as it would divide by zero.
        if (t.lastSeen >= 0.0 && now > t.lastSeen) {
            t.previousVelocity = t.velocity;
            t.velocity = (p - t.lastPosition) / static_cast<float>(now - t.lastSeen);
            ++t.samples;
            // The axis is fixed by the first movement seen and then kept, so that "high" and "low"
            // go on meaning the same two ends of the path.
            if (t.Moving() && glm::length(t.axis) == 0.0f) t.axis = glm::normalize(t.velocity);
            const float before = glm::dot(t.previousVelocity, t.axis);
            const float after = glm::dot(t.velocity, t.axis);
            // It turned back: remember where, to follow it past the turn next time.
            if (before > kStill && after < -kStill) {
                // The previous sample is the furthest point seen before the cup came back, so it
                // stands for the turn.
                t.turnHigh = glm::dot(t.lastPosition, t.axis);
                t.hasHigh = true;
            } else if (before < -kStill && after > kStill) {
                t.turnLow = glm::dot(t.lastPosition, t.axis);
                t.hasLow = true;
            }
        }
        t.lastPosition = p;
        t.lastSeen = now;
    }
}

// Where the cup will be depends on the flight time, and the flight time on where the throw is
// aimed. The loop goes back and forth between the two four times, and the result is aimed at the
// last predicted place.
glm::vec3 AutoPlayer::Lead(const Target& target) const {
    const Gameplay::Ball* ball = launcher_->ActiveBall();
    const glm::vec3 start = ball ? ball->transform().Position() : StartPosition();
    const float restHeight =
        launcher_->debugAimPoint ? launcher_->debugAimPoint->Position().y : 0.0f;
    // The ball leaves only after the drag, so the cup's movement in that time counts as well: 12
    // frames of 1/60 s would add 0.2 s to the flight.
    const float drag = kMoveFrames * engine().time().deltaTime();
    glm::vec3 through = target.aimPoint->Position();
    AimedThrow aimed;
    for (int i = 0; i < 4; ++i) {
        aimed = AimThrough(start, through, restHeight, settings_->ThrowAngleCoefficient);
        through = target.Predict(drag + aimed.flight);
    }
    return AimThrough(start, through, restHeight, settings_->ThrowAngleCoefficient).aim;
}

glm::vec3 AutoPlayer::StartPosition() const {
    const BallController* launcher = launcher_.Get();
    return launcher && launcher->aimBounds ? launcher->aimBounds->SpawnPoint() : glm::vec3(0.0f);
}

// Chooses a cup, lists the aims to try and presses the pointer, leaving the drag itself to MoveOn.
// False keeps the phase as it is, so planning is tried again on a later frame.
bool AutoPlayer::PlanThrow() {
    const std::vector<engine::Transform*> points = VisibleAimPoints();
    if (points.empty()) return false;  // the last cup is leaving: the stage is about to end
    // The cup missed least often, then the nearest.
    const glm::vec3 spawn = StartPosition();
    engine::Transform* best = nullptr;
    int bestMisses = 0;
    float bestDistance = 0.0f;
    for (engine::Transform* point : points) {
        const int misses = TargetFor(*point).misses;
        const float distance = glm::distance(point->Position(), spawn);
        if (!best || misses < bestMisses || (misses == bestMisses && distance < bestDistance)) {
            best = point;
            bestMisses = misses;
            bestDistance = distance;
        }
    }
    const Target& chosen = TargetFor(*best);
    if (!chosen.Settled()) return false;  // watch it a little longer first
    aimTarget_ = best;
    aims_.clear();
    // A moving cup gets a single led aim. A still one at x = 3 gets 3, 3.25, 2.75, 3.5, 2.5 and
    // 3.8, which MoveOn checks against the preview in that order.
    leading_ = chosen.Moving();
    if (leading_) {
        aims_.push_back(Lead(chosen));
    } else {
        const glm::vec3 target = best->Position();
        for (float offset : kAimOffsets) aims_.push_back({target.x + offset, target.y, target.z});
    }
    aim_ = 0;

    const glm::vec2 screen = engine().Get<engine::ui::UiSystem>().ScreenSize();
    // Low on the screen, because dragging up is what moves the aim towards +x: on 1000 by 2000
    // pixels the press is at (500, 1600), with 1600 pixels of room above it.
    press_ = {screen.x * 0.5f, screen.y * 0.8f};
    Send(engine::PointerEventType::Down, press_);
    Send(engine::PointerEventType::BeginDrag, press_);
    moveFrom_ = press_;
    moveFrame_ = 0;
    const auto* input = scene().manager().FindObjectOfType<Gameplay::InputController>();
    if (!input) return false;
    moveTo_ = PointerFor(*input, screen, press_, aims_[0] - spawn);
    return true;
}

// Drags one step a frame. Once the pointer has arrived, the launcher's preview decides between
// releasing and moving on to the next aim.
void AutoPlayer::MoveOn() {
    if (!launcher_ || !aimTarget_) {
        EndGesture();
        phase_ = Phase::WaitForLauncher;
        return;
    }
    ++moveFrame_;
    // Worked out from both ends instead of added up step by step, so the last frame lands on
    // moveTo_ without gathered rounding.
    pointer_ = moveFrom_ + (moveTo_ - moveFrom_) * (static_cast<float>(moveFrame_) / kMoveFrames);
    Send(engine::PointerEventType::Drag, pointer_);
    if (moveFrame_ < kMoveFrames) return;

    // A led aim goes without a look at the preview, which is compared with where the cup is now
    // and not where it will be. An aim_ past the end means the fallback chosen below has been
    // reached, so it is thrown as well.
    if (leading_ || aim_ >= aims_.size() || PreviewLandsOnTarget()) return Release();
    // Only the first bounce found is kept, and it is used only if no later aim shows a clean arc.
    if (PreviewBouncesOntoTarget() && bounceAim_ == kNoAim) bounceAim_ = aim_;
    ++aim_;
    glm::vec3 next;
    if (aim_ < aims_.size()) {
        next = aims_[aim_];
    } else {
        // Nothing showed a clean arc: go with the planned bounce, else straight at the cup.
        next = aims_[bounceAim_ != kNoAim ? bounceAim_ : 0];
    }
    const auto* input = scene().manager().FindObjectOfType<Gameplay::InputController>();
    if (!input) return EndGesture();
    const glm::vec2 screen = engine().Get<engine::ui::UiSystem>().ScreenSize();
    moveFrom_ = pointer_;
    moveTo_ = PointerFor(*input, screen, press_, next - StartPosition());
    // The increment on the next call brings this to kMoveFrames, so the pointer goes the whole way
    // in a single step and the preview is checked in that same call.
    moveFrame_ = kMoveFrames - 1;  // the next aim is one frame away
}

// A preview with one hit point, lying on the cup, is a clean arc; two with the second on the cup
// are a bounce.
bool AutoPlayer::PreviewLandsOnTarget() const {
    const auto& points = launcher_->HitPoints();
    return points.size() == 1 && points[0] &&
           SnappedOnto(points[0]->Position(), aimTarget_->Position());
}

bool AutoPlayer::PreviewBouncesOntoTarget() const {
    const auto& points = launcher_->HitPoints();
    return points.size() == 2 && points[1] &&
           SnappedOnto(points[1]->Position(), aimTarget_->Position());
}

void AutoPlayer::Release() {
    BallController* launcher = launcher_.Get();
    // Taken before the events go out, since the throw may change which ball is the active one.
    engine::Ref<Gameplay::Ball> ball = launcher ? launcher->ActiveBall() : nullptr;
    Send(engine::PointerEventType::EndDrag, pointer_);
    Send(engine::PointerEventType::Up, pointer_);
    pressed_ = false;
    bounceAim_ = kNoAim;
    // Input that is switched off right after the release is the sign that a ball was thrown.
    if (launcher && !launcher->InputEnabled()) {
        ++throws_;
        thrown_ = ball;
        thrownAt_ = engine().time().time();
        phase_ = Phase::Watching;
        return;
    }
    // The release threw nothing (too close to the ball): count it against the cup.
    if (Target* t = aimTarget_ ? &TargetFor(*aimTarget_) : nullptr) ++t->misses;
    phase_ = Phase::WaitForLauncher;
}

void AutoPlayer::Watch() {
    const Gameplay::Ball* ball = thrown_.Get();
    const double flying = engine().time().time() - thrownAt_;
    // In a cup the ball is switched off; a stage that moved on takes its balls along.
    if (!ball || !ball->gameObject().ActiveInHierarchy()) {
        phase_ = Phase::WaitForLauncher;
        return;
    }
    const auto* body = ball->ballRigidbody.Get();
    // The first second is left out, so a ball that is slow for a moment early in its flight is not
    // taken for one at rest.
    const bool resting = flying > 1.0 && body && glm::length(body->Velocity()) < 0.05f;
    if (!resting && flying < kSettleSeconds) return;
    // A ball still active at rest, or after the settle time, has missed. The higher count makes
    // PlanThrow prefer cups missed less often.
    if (aimTarget_) ++TargetFor(*aimTarget_).misses;
    phase_ = Phase::WaitForLauncher;
}

void AutoPlayer::Send(engine::PointerEventType type, glm::vec2 position) {
    engine::PointerEvent e;
    e.type = type;
    e.pointerId = kPointerId;
    // Has to be worked out before pointer_ takes the new position, or every delta would be zero.
    e.delta = position - pointer_;
    e.position = position;
    e.pressPosition = press_;
    if (type == engine::PointerEventType::Down) pressed_ = true;
    pointer_ = position;
    engine().Get<engine::ui::UiSystem>().Dispatch(e);
}

// Does nothing unless the pointer is down, so callers can use it freely on every frame, and no
// release is sent without a press.
void AutoPlayer::EndGesture() {
    if (!pressed_) return;
    Send(engine::PointerEventType::EndDrag, pointer_);
    Send(engine::PointerEventType::Up, pointer_);
    pressed_ = false;
    // The remembered index belongs to the aims of the gesture just given up and would point at the
    // wrong one in the next plan.
    bounceAim_ = kNoAim;
}

Gameplay::PlayerProgress& AutoPlayer::PlayerProgress() const {
    return progress_->Progress();
}

}  // namespace app
