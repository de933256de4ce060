/*
 * Finds out by throwing balls which cups of a stage can be landed in, and how hard the levels are
 * as a result. Validate lists a stage's cups and passes a grid of aims to Run::Trial, which builds
 * a fresh stage for each throw and destroys it afterwards. The engine and play scene are set up
 * once in Run and shared by the trials, so a trial has to leave no subscriptions or stage behind.
 * RateLevels turns the stage reports into a hardness for each level, DifficultyCurve::Check
 * compares neighbouring levels, and the print functions only format the results.
 */
#include "tools/LevelValidator.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <optional>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "app/AimGeometry.h"
#include "app/GameAssets.h"
#include "app/GameScene.h"
#include "app/PlatformInstaller.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/DiSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "gameplay/levels/LevelsContainer.h"
#include "gameplay/moving/MoveableBehaviour.h"
#include "gameplay/moving/Platform.h"
#include "gameplay/stage/Stage.h"
#include "gameplay/throwing/BallController.h"
#include "gameplay/throwing/GameSettings.h"
#include "gameplay/throwing/InputController.h"
#include "gameplay/trajectory/Hittables.h"

namespace tools {
namespace {

constexpr float kStep = 0.02f;       // one physics step a frame
constexpr float kSettleTime = 0.5f;  // before the throw, so moving pieces are on their way
// A cup on a moving platform is also tried at other moments of its travel:
// following its present speed fails when it turns back during the flight.
constexpr float kLaterThrows = 0.7f;
// The moments 0 to 4 wait a further 0, 0.7, 1.4, 2.1 and 2.8 seconds.
constexpr int kThrowMoments = 5;
constexpr float kLongestFlight = 6.0f;  // then the ball counts as lost
// Below this speed a cup is aimed at as standing still, and a thrown ball counts as having come to
// rest.
constexpr float kStill = 0.05f;         // world units a second

// Climbs from the object and puts each parent's name in front, leaving out the root: a cup under a
// platform reads "Platform/Cup".
std::string PathBelow(const engine::Transform& object, const engine::Transform& root) {
    std::string path;
    for (const engine::Transform* t = &object; t && t != &root; t = t->Parent())
        path = path.empty() ? t->gameObject().Name() : t->gameObject().Name() + "/" + path;
    return path;
}

// Null when the cup has no hittable or the hittable has no aim point. Such a cup can't be thrown
// at, so its trials count as misses.
const engine::Transform* AimPointOf(const Gameplay::Cup& cup) {
    const auto* hittable = cup.gameObject().GetComponentInChildren<Gameplay::CupHittable>(true);
    return hittable && hittable->targetAimPoint ? hittable->targetAimPoint.Get() : nullptr;
}

// Judged by what the cup hangs under, not by seeing it move; Trial measures the real speed for
// itself.
bool Rides(const Gameplay::Cup& cup) {
    const engine::GameObject& object = cup.gameObject();
    return object.GetComponentInParent<Gameplay::Platform>(true) ||
           object.GetComponentInParent<Gameplay::MoveableBehaviour>(true);
}

// The resource paths the container lists its levels under, in its order.
std::vector<std::string> ListedLevels(const std::filesystem::path& root) {
    // The container's JSON is read directly here. A file that can't be opened or parsed gives an
    // empty list, and an entry that isn't a string keeps its place as an empty one, so the indices
    // still match the container's.
    std::ifstream in(root / (std::string(app::GameScene::kLevelsContainerPath) + ".json"));
    const auto json = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> paths;
    if (json.is_object() && json.contains("levels") && json["levels"].is_array())
        for (const auto& path : json["levels"])
            paths.push_back(path.is_string() ? path.get<std::string>() : std::string());
    return paths;
}

// The height of the top of the stage's table, or none when it has no table.
std::optional<float> TableTop(const Gameplay::Stage& stage) {
    const auto* table = stage.gameObject().GetComponentInChildren<Gameplay::TableHittable>(true);
    const auto* box =
        table ? table->gameObject().GetComponent<engine::physics::BoxCollider>() : nullptr;
    if (!box) return std::nullopt;
    // Half the box's height above its local origin, taken into world space so that position and
    // scale count: a height of 2 at scale 1 with the origin at 3 gives 4.
    return box->transform().TransformPoint(glm::vec3(0.0f, 0.5f * box->size.y, 0.0f)).y;
}

// How far, in pixels, a screen point lies outside the screen; 0 inside it.
float OutsideBy(const glm::vec3& screen) {
    // A point behind the camera has no meaningful place on the screen, so it counts as infinitely
    // far outside.
    if (screen.z <= 0.0f) return std::numeric_limits<float>::infinity();
    const float dx = std::max({0.0f, -screen.x, screen.x - LevelValidator::kScreenWidth});
    const float dy = std::max({0.0f, -screen.y, screen.y - LevelValidator::kScreenHeight});
    // The larger overshoot of the two axes, not the diagonal: 30 pixels left and 10 below gives
    // 30.
    return std::max(dx, dy);
}

std::string Hardness(double hardness) {
    return std::isinf(hardness) ? std::string("never cleared") : fmt::format("{:.2f}", hardness);
}

}  // namespace

// The test for no cups is needed because all_of is true for an empty list.
bool StageReport::Clearable() const {
    return error.empty() && !cups.empty() &&
           std::all_of(cups.begin(), cups.end(), [](const CupReport& c) { return c.lands; });
}

// Pools the throws of the cups instead of averaging their rates: 5 of 10 and 1 of 20 give 6 of 30,
// or 0.2.
double StageReport::HitRate() const {
    int hits = 0, tried = 0;
    for (const CupReport& c : cups) {
        hits += c.hits;
        tried += c.tried;
    }
    return tried > 0 ? static_cast<double>(hits) / tried : 0.0;
}

// Holds the engine with the play scene loaded for the validator's whole life. The raw pointers are
// borrowed from that scene and its container, so the scene must stay loaded as long as trials run.
struct LevelValidator::Run {
    explicit Run(const std::filesystem::path& root)
        // Nothing is saved: the store only satisfies the scene's bindings.
        : preferences(std::filesystem::temp_directory_path() / "cuptoss-validator-unused") {
        // The bindings have to be in place before the scene is loaded further down.
        engine.Get<engine::di::DiSystem>().AddProjectInstaller<Installers::PlatformInstaller>(
            preferences);
        assets = std::make_unique<app::GameAssets>(engine, root);
        // The play scene as the game has it, without its stage runner: the
        // validator makes the stages itself.
        app::GameScene::Register(engine, std::string(), [](engine::Scene& scene) {
            if (engine::GameObject* runner = scene.FindObject("StageRunner"))
                runner->SetActive(false);
        });
        // OutsideBy measures against the same width and height, so the camera has to project onto
        // a screen of this size.
        engine.Get<engine::render::RenderSystem>().SetScreenSize(
            {LevelValidator::kScreenWidth, LevelValidator::kScreenHeight});
        engine.scenes().LoadScene(app::GameScene::kName);
        engine.Step(kStep);
        engine::Scene* scene = engine.scenes().GetSceneByName(app::GameScene::kName);
        engine::di::Container* container =
            scene ? engine.Get<engine::di::DiSystem>().FindSceneContainer(*scene) : nullptr;
        if (!container) throw std::runtime_error("the play scene has no container");
        factory = &container->Resolve<Gameplay::Stage::Factory>();
        input = &container->Resolve<Gameplay::InputController>();
        settings = &container->Resolve<Gameplay::GameSettings>();
        camera = engine::render::Camera::Main(engine);
        if (!camera) throw std::runtime_error("the play scene has no camera");
    }
    // Shuts the engine down while the store and the assets still exist; the members are destroyed
    // after this body.
    ~Run() { engine.Shutdown(); }

    // Goes on in whole steps until the time is reached, so 0.5 seconds takes about 25 steps and 0
    // seconds takes none.
    void StepFor(float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep) engine.Step(kStep);
    }

    // One throw at a fresh copy of the stage with the cups in `removed` gone;
    // the index of the cup the ball landed in, or -1. Where the ball left the
    // camera's view on the way, `outOfView` says so.
    int Trial(const std::string& path, const std::vector<int>& removed, int cupIndex, float along,
              float across, int moment, std::optional<ThrowOutOfView>& outOfView);

    // Declared first and so destroyed last, after the assets that were built on it.
    engine::Engine engine;
    engine::Preferences preferences;
    std::unique_ptr<app::GameAssets> assets;
    Gameplay::Stage::Factory* factory = nullptr;
    Gameplay::InputController* input = nullptr;
    const Gameplay::GameSettings* settings = nullptr;
    const engine::render::Camera* camera = nullptr;
};

// Lets the new stage settle, removes the cups already cleared, aims, throws through the input
// controller and then watches the ball step by step. Without a target, an aim point or a ball
// there is no throw and the result is -1, but the clean-up at the end still runs.
int LevelValidator::Run::Trial(const std::string& path, const std::vector<int>& removed,
                               int cupIndex, float along, float across, int moment,
                               std::optional<ThrowOutOfView>& outOfView) {
    Gameplay::Stage& stage = factory->Create(path);
    // Tells the clean-up whether the stage still exists after the throw.
    engine::Ref<Gameplay::Stage> stageRef = &stage;
    StepFor(kSettleTime);
    // The indices hold for each copy because the same stage lists its cups in the same order.
    for (int i : removed)
        if (Gameplay::Cup* cup = stage.stageCups.at(i).Get())
            if (engine::GameObject* root = cup->rootObject.Get()) root->SetActive(false);

    int landed = -1;
    bool failed = false;
    std::vector<engine::EventToken> tokens;
    for (size_t i = 0; i < stage.stageCups.size(); ++i)
        if (Gameplay::Cup* cup = stage.stageCups[i].Get())
            tokens.push_back(cup->onCupTriggerEvent.Subscribe([&landed, i](Gameplay::Cup&) {
                // The first cup counts; a later trigger doesn't change the result.
                if (landed < 0) landed = static_cast<int>(i);
            }));
    // The event is shared by all stages, so the handler has to check that the failure is this
    // stage's.
    const engine::EventToken failure =
        Gameplay::Stage::OnStageFailedEvent.Subscribe([&](Gameplay::Stage& s) {
            if (&s == stageRef.Get()) failed = true;
        });

    Gameplay::Cup* target = stage.stageCups.at(cupIndex).Get();
    const engine::Transform* aimPoint = target ? AimPointOf(*target) : nullptr;
    Gameplay::BallController* launcher = stage.ballController.Get();
    Gameplay::Ball* ball = launcher ? launcher->ActiveBall() : nullptr;
    if (aimPoint && ball && launcher->aimBounds && launcher->debugAimPoint) {
        // Speed is measured as the distance covered in one step: 0.01 units in 0.02 seconds is 0.5
        // units a second.
        glm::vec3 before = aimPoint->Position();
        engine.Step(kStep);
        glm::vec3 velocity = (aimPoint->Position() - before) / kStep;
        if (glm::length(velocity) > kStill) {
            // Waiting makes the first measurement stale, as the platform may have turned back
            // since, so the speed is taken again afterwards.
            StepFor(kLaterThrows * static_cast<float>(moment % kThrowMoments));
            before = aimPoint->Position();
            engine.Step(kStep);
            velocity = (aimPoint->Position() - before) / kStep;
        }
        const glm::vec3 now = aimPoint->Position();
        const glm::vec3 start = ball->transform().Position();
        const glm::vec3 spawn = launcher->aimBounds->SpawnPoint();
        const float rest = launcher->debugAimPoint->Position().y;
        const float k = settings->ThrowAngleCoefficient;
        // The level direction from the ball to the cup. Directly above or below it there is none
        // to normalise, so the x axis stands in.
        glm::vec2 dir(now.x - start.x, now.z - start.z);
        dir = glm::length(dir) > 0.0f ? glm::normalize(dir) : glm::vec2(1.0f, 0.0f);
        // Turns the aim's offset to face the throw: with the cup straight along z, 0.1 along and
        // 0.2 across become -0.2 in x and 0.1 in z.
        const glm::vec3 offset(dir.x * along - dir.y * across, 0.0f,
                               dir.y * along + dir.x * across);
        glm::vec3 aim;
        if (glm::length(velocity) > kStill) {
            // Drop through the cup's aim point where the cup will be when the ball gets there.
            glm::vec3 through = now;
            // The flight time depends on where the cup will be, and that place depends on the
            // flight time. Starting from the cup's present place, each round uses the last guess
            // to make a better one.
            for (int i = 0; i < 4; ++i)
                through = now + velocity * app::AimThrough(start, through, rest, k).flight;
            aim = app::AimThrough(start, through + offset, rest, k).aim;
        } else {
            // At the cup: the previewed arc snaps the aim onto its aim point.
            aim = glm::vec3(now.x, rest, now.z) + offset;
        }
        // The calls have to come as start, drag, end. The drag vector swaps the axes: with the
        // spawn point at the origin, an aim at x = 1, z = 3 is dragged as (-3, 0, 1).
        input->OnDragStartedEvent(glm::vec2(0.5f));
        input->OnDragEvent(glm::vec3(spawn.z - aim.z, 0.0f, aim.x - spawn.x));
        input->OnDragEndedEvent(glm::vec2(0.0f));
        // The ball may be destroyed in flight, so each step asks the reference again instead of
        // using the raw pointer.
        const engine::Ref<Gameplay::Ball> thrown = ball;
        const std::optional<float> tableTop = TableTop(stage);
        bool watched = true;  // until the ball drops below the table's top
        float worst = 0.0f;
        for (float t = 0.0f; t < kLongestFlight && landed < 0 && !failed; t += kStep) {
            engine.Step(kStep);
            const Gameplay::Ball* b = thrown.Get();
            if (!b || !b->gameObject().ActiveInHierarchy()) break;
            const glm::vec3 position = b->transform().Position();
            // Once false it stays false, so a ball that drops below the table and bounces up isn't
            // watched again. Without a table the whole flight is watched.
            watched = watched && landed < 0 && (!tableTop || position.y >= *tableTop);
            if (watched) {
                const glm::vec3 screen = camera->WorldToScreenPoint(position);
                // Only the farthest point outside is kept, which makes at most one record for each
                // throw.
                if (const float outside = OutsideBy(screen); outside > worst) {
                    worst = outside;
                    // The cup's name is left empty for Validate to fill in. One step is added to
                    // the time because the engine has already moved on by it.
                    outOfView = ThrowOutOfView{std::string(),     along,    across, moment,
                                               glm::vec2(screen), t + kStep};
                }
            }
            const auto* body = b->ballRigidbody.Get();
            // The first second is exempt, so a ball that is still slow at the start of its throw
            // isn't taken for one at rest.
            if (t > 1.0f && body && glm::length(body->Velocity()) < kStill) break;
        }
    }
    // Tokens were stored only for cups that existed, so n moves on only when a cup is found. A cup
    // that vanished in between would shift the pairing.
    for (size_t i = 0, n = 0; i < stage.stageCups.size(); ++i)
        if (Gameplay::Cup* cup = stage.stageCups[i].Get())
            cup->onCupTriggerEvent.Unsubscribe(tokens[n++]);
    // The shared event outlives this call and the handler refers to local variables, so it must
    // not stay subscribed.
    Gameplay::Stage::OnStageFailedEvent.Unsubscribe(failure);
    // The stage is switched off, then destroyed, and the step after it gives the engine a frame
    // before the next trial builds its own.
    if (Gameplay::Stage* s = stageRef.Get()) {
        s->gameObject().SetActive(false);
        engine.scenes().Destroy(s->gameObject());
    }
    engine.Step(kStep);
    return landed;
}

LevelValidator::LevelValidator(const std::filesystem::path& assetsRoot)
    : run_(std::make_unique<Run>(assetsRoot)) {}

// Defined here because the unique_ptr needs the complete Run type to delete it.
LevelValidator::~LevelValidator() = default;

// Clears the stage greedily: it looks for a remaining cup that some aim lands in, takes it away
// and starts again from the nearest, since a cup that was blocked may now be open. It stops when
// no cup is left or a full round lands in none.
StageReport LevelValidator::Validate(const std::string& stagePath) {
    StageReport report;
    report.path = stagePath;
    if (std::string why; !run_->assets->IsStage(stagePath, why)) {
        report.error = why;
        return report;
    }
    // The cups, by name, nearest to the ball first.
    std::vector<int> remaining;
    std::vector<std::string> names;
    {
        // This copy serves only to read names, distances and movement, and is destroyed before the
        // throws begin.
        Gameplay::Stage& stage = run_->factory->Create(stagePath);
        const Gameplay::BallController* launcher = stage.ballController.Get();
        const glm::vec3 spawn =
            launcher && launcher->aimBounds ? launcher->aimBounds->SpawnPoint() : glm::vec3(0.0f);
        std::vector<std::pair<float, int>> byDistance;
        for (size_t i = 0; i < stage.stageCups.size(); ++i) {
            const Gameplay::Cup* cup = stage.stageCups[i].Get();
            // A missing cup still gets an entry, so that names and cup indices stay in step.
            names.push_back(cup ? PathBelow(cup->transform(), stage.transform()) : "(missing)");
            report.moving = report.moving || (cup && Rides(*cup));
            const engine::Transform* aim = cup ? AimPointOf(*cup) : nullptr;
            // A cup without an aim point sorts last. Equal distances fall back on the index, which
            // keeps the order the same from run to run.
            byDistance.push_back(
                {aim ? glm::distance(aim->Position(), spawn) : 1e9f, static_cast<int>(i)});
        }
        std::sort(byDistance.begin(), byDistance.end());
        for (const auto& [distance, index] : byDistance) remaining.push_back(index);
        stage.gameObject().SetActive(false);
        run_->engine.scenes().Destroy(stage.gameObject());
        run_->engine.Step(kStep);
    }
    if (remaining.empty()) {
        report.error = "the stage has no cups, so it can never be completed";
        return report;
    }

    std::vector<int> removed;
    // Results of the latest attempt at each cup. When a round clears nothing it has tried each
    // remaining cup, so these entries all belong to the same set of removed cups.
    std::map<int, CupReport> lastTry;
    while (!remaining.empty()) {
        bool cleared = false;
        for (size_t r = 0; r < remaining.size() && !cleared; ++r) {
            const int index = remaining[r];
            CupReport cup{names[index], false, 0, 0};
            for (float along : kAlong)
                for (float across : kAcross) {
                    std::optional<ThrowOutOfView> out;
                    // Landing in a different cup is a miss. The running count doubles as the
                    // moment, so consecutive aims at a moving cup meet it at different points of
                    // its travel.
                    if (run_->Trial(stagePath, removed, index, along, across, cup.tried, out) ==
                        index)
                        ++cup.hits;
                    // Recorded in failed rounds too, so a cup that is tried again later can appear
                    // with the same aim more than once.
                    if (out) {
                        out->cup = names[index];
                        report.outOfView.push_back(*out);
                    }
                    ++cup.tried;
                }
            cup.lands = cup.hits > 0;
            lastTry[index] = cup;
            if (cup.lands) {
                // Cups are added in the order they were cleared, which Print shows as their order
                // number.
                report.cups.push_back(cup);
                removed.push_back(index);
                remaining.erase(remaining.begin() + static_cast<long>(r));
                // Ends the inner loop, whose index no longer fits after the erase.
                cleared = true;
            }
        }
        if (!cleared) {
            // The cups nobody could clear follow with the counts of their last round.
            for (int index : remaining) report.cups.push_back(lastTry[index]);
            break;
        }
    }
    return report;
}

// `stages` is both input and output: reports already there are reused and new ones are appended,
// so a stage shared by several levels is tried only once.
std::vector<LevelReport> LevelValidator::RateLevels(std::vector<StageReport>& stages) {
    engine::AssetLibrary& library = run_->assets->library();
    const auto container =
        library.Load<Gameplay::LevelsContainer>(app::GameScene::kLevelsContainerPath);
    const std::vector<std::string> listed = ListedLevels(library.Root());
    std::vector<LevelReport> levels;
    for (int i = 0; i < container->PregeneratedLevelsCount(); ++i) {
        LevelReport level;
        // A level the list doesn't cover is named by its position, as "level 3" for index 2.
        level.path =
            static_cast<size_t>(i) < listed.size() ? listed[i] : fmt::format("level {}", i + 1);
        level.stages = container->GetLevel(i).Stages();
        double hitRate = 1.0;
        for (const std::string& path : level.stages) {
            auto known = std::find_if(stages.begin(), stages.end(),
                                      [&path](const StageReport& s) { return s.path == path; });
            if (known == stages.end()) {
                stages.push_back(Validate(path));
                // Appending may move the vector's storage, so the iterator has to be fetched
                // again.
                known = std::prev(stages.end());
            }
            // The hardest stage decides: rates of 0.5 and 0.25 give a hardness of 4. One stage
            // that can't be cleared sets the rate to 0 and the hardness to infinity, and a level
            // without stages keeps 1.
            hitRate = std::min(hitRate, known->Clearable() ? known->HitRate() : 0.0);
            level.moving = level.moving || known->moving;
        }
        level.hardness = hitRate > 0.0 ? 1.0 / hitRate : std::numeric_limits<double>::infinity();
        levels.push_back(std::move(level));
    }
    return levels;
}

std::vector<std::string> DifficultyCurve::Check(const std::vector<LevelReport>& levels) {
    std::vector<std::string> broken;
    for (size_t i = 1; i < levels.size(); ++i) {
        const LevelReport& before = levels[i - 1];
        const LevelReport& level = levels[i];
        // A level that is never cleared breaks the rule after one that can be, but passes after
        // another that is never cleared, because infinity is not above infinity.
        if (!(level.hardness <= kMaxStep * before.hardness))
            broken.push_back(fmt::format(
                "{} (hardness {}) is more than {:g} times as hard as {} before it (hardness {})",
                level.path, Hardness(level.hardness), kMaxStep, before.path,
                Hardness(before.hardness)));
    }
    const auto firstMoving =
        std::find_if(levels.begin(), levels.end(), [](const LevelReport& l) { return l.moving; });
    // The position of the first moving level equals the number of still levels before it. With no
    // moving level there is nothing to check.
    if (firstMoving != levels.end() && firstMoving - levels.begin() < kStillLevelsFirst)
        broken.push_back(fmt::format(
            "{} has the first moving cup after {} still levels; it needs at least {} before it",
            firstMoving->path, firstMoving - levels.begin(), kStillLevelsFirst));
    return broken;
}

std::vector<std::string> LevelValidator::StagePaths(const std::filesystem::path& assetsRoot) {
    std::vector<std::string> paths;
    std::error_code ec;
    // With the error code a missing folder gives an empty list instead of an exception. Subfolders
    // aren't searched.
    for (const auto& entry : std::filesystem::directory_iterator(assetsRoot / "Stages", ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            paths.push_back("Stages/" + entry.path().stem().string());
    // Directory order is unspecified, so sorting keeps the reports in a steady order.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Writes one line for each cup and then one for each stage. A stage with an error shows its
// message in the first table and still appears in the second, with no cups and "NO".
void LevelValidator::Print(std::ostream& out, const std::vector<StageReport>& reports) {
    out << fmt::format("{:<20} {:<5} {:<28} {:<6} {}\n", "stage", "order", "cup", "lands",
                       "landed/tried");
    for (const StageReport& s : reports) {
        if (!s.error.empty()) {
            out << fmt::format("{:<20} {}\n", s.path, s.error);
            continue;
        }
        for (size_t i = 0; i < s.cups.size(); ++i) {
            const CupReport& c = s.cups[i];
            out << fmt::format("{:<20} {:<5} {:<28} {:<6} {}/{}\n", s.path,
                               c.lands ? std::to_string(i + 1) : "-", c.name,
                               c.lands ? "yes" : "NO", c.hits, c.tried);
        }
    }
    out << fmt::format("\n{:<20} {:<5} {:<10} {:<12} {}\n", "stage", "cups", "clearable",
                       "aims landed", "moving");
    for (const StageReport& s : reports)
        out << fmt::format("{:<20} {:<5} {:<10} {:<12} {}\n", s.path, s.cups.size(),
                           s.Clearable() ? "yes" : "NO",
                           fmt::format("{:.0f}%", 100.0 * s.HitRate()), s.moving ? "yes" : "no");
}

void LevelValidator::PrintOutOfView(std::ostream& out, const std::vector<StageReport>& reports) {
    bool header = false;
    for (const StageReport& s : reports)
        for (const ThrowOutOfView& o : s.outOfView) {
            // The heading waits for the first such throw, so nothing is printed when there is
            // none.
            if (!header) {
                out << fmt::format(
                    "\nthrows that leave the {}x{} view:\n{:<20} {:<28} {:<6} "
                    "{:<7} {:<7} {:<8} {}\n",
                    kScreenWidth, kScreenHeight, "stage", "cup", "along", "across", "try", "after",
                    "farthest at (px)");
                header = true;
            }
            out << fmt::format("{:<20} {:<28} {:<6} {:<7} {:<7} {:<8} {:.0f}, {:.0f}\n", s.path,
                               o.cup, o.along, o.across, o.attempt, fmt::format("{:.2f}s", o.time),
                               o.screen.x, o.screen.y);
        }
}

// Levels keep the order they are given in, and an infinite hardness is written in words.
void LevelValidator::PrintLevels(std::ostream& out, const std::vector<LevelReport>& levels) {
    out << fmt::format("\n{:<16} {:<14} {:<7} {}\n", "level", "hardness", "moving", "stages");
    for (const LevelReport& l : levels)
        out << fmt::format("{:<16} {:<14} {:<7} {}\n", l.path, Hardness(l.hardness),
                           l.moving ? "yes" : "no", fmt::join(l.stages, " "));
}

}  // namespace tools
