/*
 * Follows a cup from the ball entering its trigger to its removal and on to the stage being
 * completed. A hit switches off the cup's solid colliders and starts a half-second rise and fade;
 * when that ends the cup reports itself disabled, and the stage completes once no cup is left. The
 * tests drop real balls where physics matters and otherwise raise the events or call the removal
 * directly. They also cover cups, controllers and stages destroyed partway, and the rules for
 * subscribing and unsubscribing.
 */
#include <functional>

#include "StageFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/CylinderCollider.h"
#include "gameplay/effects/CameraShakeWrapper.h"
#include "gameplay/effects/PerlinCameraShake.h"

namespace gameplay_testing {
namespace {

class StageCupsTest : public StageTest {
protected:
    // A loose ball dropped into the cup's opening from just above it.
    engine::GameObject& DropInto(const Cup& cup, int layer = Layers::Ball) {
        engine::GameObject& o = Make(scene, "Loose", nullptr,
                                     cup.transform().Position() + glm::vec3(0, 1.4f, 0), layer);
        o.AddComponent<phys::SphereCollider>().radius = kBallRadius;
        o.AddComponent<phys::RigidBody>();
        return o;
    }
    // Steps until the cup's trigger event, returning the time it came.
    double UntilHit(Cup& cup) {
        // A negative time means no hit yet; it ends the loop on the first hit and makes the check
        // below fail if none came. The loop gives up after 100 steps, 2 s of simulated time.
        double at = -1;
        const auto token = cup.onCupTriggerEvent.Subscribe([&](Cup&) { at = Now(); });
        for (int i = 0; i < 100 && at < 0; ++i) engine.Step(0.02f);
        // The handler writes to a local variable, so it must be gone before this method returns.
        // Otherwise the cup's next hit would write into a dead stack frame.
        cup.onCupTriggerEvent.Unsubscribe(token);
        EXPECT_GE(at, 0) << "the ball never reached the cup";
        return at;
    }
    double Now() { return engine.time().time(); }
};

// Reads a cup's subscriber counts while being destroyed after it, on a child.
struct SubscriberProbe : engine::Component {
    engine::Ref<Cup> cup;
    // The results go out through pointers into the test, because the probe itself is destroyed by
    // the time they are read.
    size_t* triggerSubscribers = nullptr;
    size_t* disabledSubscribers = nullptr;
    // Uses all three pointers without a check, so the test must set them before the cup is
    // destroyed.
    void OnDestroy() override {
        *triggerSubscribers = cup->onCupTriggerEvent.Count();
        *disabledSubscribers = cup->onCupDisabledEvent.Count();
    }
};

TEST_F(StageCupsTest, ACupHitTapsShakesTheCameraAndSplashes) {
    Cup& cup = AddCup({6, 0, 0});
    auto& splash = Make(scene, "Splash", &cup.transform(), {6, 1, 0})
                       .AddComponent<engine::render::ParticleSystem>();
    cup.dropsParticles = &splash;
    engine::GameObject& camera = Make(scene, "Camera", nullptr, {-6, 7, 0});
    auto& shake = camera.AddComponent<PerlinCameraShake>();
    camera.AddComponent<CameraShakeWrapper>();
    Start();
    // Rules out a shake that began with the stage, so the one seen after the hit comes from the
    // hit.
    ASSERT_FALSE(shake.IsShaking());
    DropInto(cup);
    UntilHit(cup);
    EXPECT_TRUE(splash.IsEmitting());
    EXPECT_TRUE(shake.IsShaking());
    // Compares the whole list: one light tap, and no second one for the same hit.
    EXPECT_EQ(haptics.Taps(), std::vector<sdk::HapticImpact>{sdk::HapticImpact::Light});
}

TEST_F(StageCupsTest, ThreeCupsCompleteTheStageOnceWhenTheLastRemovalEnds) {
    Cup* cups[] = {&AddCup({6, 0, -2}), &AddCup({6, 0, 0}), &AddCup({6, 0, 2})};
    std::vector<double> completions;
    Stage* reported = nullptr;
    Stage::OnStageCompletedEvent.Subscribe([&](Stage& s) {
        completions.push_back(Now());
        reported = &s;
    });
    Start();
    double lastHit = 0;
    for (Cup* cup : cups) {
        if (cup != cups[0]) Seconds(0.6f);  // the earlier removal is over by then
        DropInto(*cup);
        lastHit = UntilHit(*cup);
        // Holds after the third hit too, since completion waits for the last cup's removal and not
        // for its hit.
        EXPECT_TRUE(completions.empty());
    }
    // Still inside the half-second removal. The further second then runs well past its end, so a
    // second completion would show up as well.
    Seconds(0.4f);
    EXPECT_TRUE(completions.empty());
    Seconds(1.0f);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(reported, stage);
    EXPECT_NEAR(completions[0] - lastHit, 0.5, 1e-4);
    EXPECT_EQ(haptics.Taps(), std::vector<sdk::HapticImpact>(3, sdk::HapticImpact::Light));
}

TEST_F(StageCupsTest, TheSameCupHitTwiceIsRemovedOnceAndCountsOnce) {
    Cup& a = AddCup({6, 0, -1});
    Cup& b = AddCup({6, 0, 1});
    int completed = 0, disabled = 0;
    Stage::OnStageCompletedEvent.Subscribe([&](Stage&) { ++completed; });
    a.onCupDisabledEvent.Subscribe([&] { ++disabled; });
    Start();
    DropInto(a);
    UntilHit(a);
    // The second ball needs the solid walls gone to get in, so there is no point in going on if
    // they still stand.
    ASSERT_FALSE(a.cupCollider->Enabled());  // the solid collider goes at once
    EXPECT_TRUE(a.IsRemoving());
    DropInto(a);  // falls through the switched-off walls into the trigger
    UntilHit(a);
    Seconds(1.0f);
    EXPECT_EQ(disabled, 1);
    // Two hits on a stage of two cups: counting hits instead of cups would complete it here, with
    // the other cup still standing.
    EXPECT_EQ(completed, 0);
    ASSERT_EQ(stage->GetCupController()->RemainCups().size(), 1u);
    EXPECT_EQ(stage->GetCupController()->RemainCups()[0].Get(), &b);
}

TEST_F(StageCupsTest, ACupBeingRemovedIsNeitherSolidNorAnAimTarget) {
    Cup& cup = AddCup({6, 0, 0});
    // The drink surface: solid and a cup hittable of its own, as authored.
    engine::GameObject& drink = Make(scene, "Drink", &cup.transform(), {6, 0.7f, 0}, Layers::Cups);
    auto& surface = drink.AddComponent<phys::CylinderCollider>();
    surface.radius = 0.45f;
    surface.height = 0.04f;
    const engine::Ref<engine::Transform> aimPoint =
        cup.gameObject().GetComponent<CupHittable>()->targetAimPoint;
    drink.AddComponent<CupHittable>().targetAimPoint = aimPoint;
    // Reads the aim point's present position on each call, so the comparison stays right once the
    // cup has begun to rise. Only x and y are compared.
    auto snapped = [&] {
        return std::abs(marker->Position().x - aimPoint->Position().x) < 1e-3f &&
               std::abs(marker->Position().y - aimPoint->Position().y) < 1e-3f;
    };
    Start();
    AimAt({6, 0, 0.2f}, false);
    ASSERT_TRUE(snapped());  // on the table it draws the aim

    // Starts the removal through the controller, with no ball in play. In the loop below solid
    // colliders must be off and triggers still on, the drink surface on the child included.
    stage->GetCupController()->RemoveCup(cup);
    for (const phys::Collider* c : cup.gameObject().GetComponentsInChildren<phys::Collider>())
        EXPECT_EQ(c->Enabled(), c->isTrigger) << c->gameObject().Name();
    // Lets the cup begin to move, and physics take note of the disabled colliders, before aiming
    // again.
    engine.Step(0.02f);
    AimAt({6, 0, 0.2f}, false);  // the same drag, while the cup rises
    EXPECT_FALSE(snapped()) << "the aim snapped onto a cup that is going away";
    Release();
}

TEST_F(StageCupsTest, FreeingTheCupControllerMidRemovalIsSafe) {
    Cup& a = AddCup({6, 0, -1});
    Cup& b = AddCup({6, 0, 1});
    Start();
    int outOfCups = 0;
    // A second controller, for the first cup alone, besides the one the stage owns. Finishing that
    // cup's removal would make it report being out of cups.
    auto controller = std::make_unique<CupController>(std::vector<engine::Ref<Cup>>{&a});
    controller->onOutOfCupEvent.Subscribe([&] { ++outOfCups; });
    controller->RemoveCup(a);
    Seconds(0.2f);
    // Freed 0.2 s into the removal. The cup must still finish and hide, but its end may no longer
    // reach this controller, so the count stays 0.
    controller.reset();
    // The stage's own controller, freed with the stage while its cup is going.
    stage->GetCupController()->RemoveCup(b);
    scene.manager().Destroy(*stage);
    Seconds(1.0f);
    EXPECT_FALSE(a.rootObject->ActiveSelf());
    EXPECT_FALSE(b.rootObject->ActiveSelf());
    EXPECT_EQ(outOfCups, 0);
}

TEST_F(StageCupsTest, ACupDestroyedDuringItsRemovalStillCompletesTheStage) {
    Cup& cup = AddCup({6, 0, 0});
    int completed = 0, disabled = 0;
    Stage::OnStageCompletedEvent.Subscribe([&](Stage&) { ++completed; });
    cup.onCupDisabledEvent.Subscribe([&] { ++disabled; });
    Start();
    DropInto(cup);
    UntilHit(cup);
    Seconds(0.2f);
    // Cuts the removal short at 0.2 s. The cup has to report itself disabled while being
    // destroyed, before its subscribers are dropped, or the stage would wait for it forever.
    scene.manager().Destroy(cup.gameObject());
    Seconds(1.0f);
    EXPECT_EQ(disabled, 1);
    EXPECT_EQ(completed, 1);
}

TEST_F(StageCupsTest, DestroyingACupDropsItsSubscribers) {
    Cup& cup = AddCup({6, 0, 0});
    Start();
    cup.onCupTriggerEvent.Subscribe([](Cup&) {});
    cup.onCupDisabledEvent.Subscribe([] {});
    // Starting values no real count would have here, so a 0 afterwards proves that the probe ran.
    size_t trigger = 99, disabled = 99;
    // Placed on a child of the cup so that its OnDestroy runs after the cup's own, when the
    // subscribers should be gone.
    auto& probe = Make(scene, "Probe", &cup.transform(), {6, 0, 0}).AddComponent<SubscriberProbe>();
    probe.cup = &cup;
    probe.triggerSubscribers = &trigger;
    probe.disabledSubscribers = &disabled;
    scene.manager().Destroy(cup.gameObject());
    engine.Step(0.02f);
    EXPECT_EQ(trigger, 0u);
    EXPECT_EQ(disabled, 0u);
}

TEST_F(StageCupsTest, AFailedStageStillRemovesCupsButReportsNothingMore) {
    Cup& cup = AddCup({6, 0, 0});
    int completed = 0, failed = 0;
    Stage::OnStageCompletedEvent.Subscribe([&](Stage&) { ++completed; });
    Stage::OnStageFailedEvent.Subscribe([&](Stage&) { ++failed; });
    Start();
    launcherComponent->ActiveBall()->DestroyBall();
    // Losing the ball fails the stage within the call itself, before a step is run.
    EXPECT_EQ(failed, 1);
    DropInto(cup);
    UntilHit(cup);
    Seconds(1.0f);
    // The only cup is still removed in the usual way, which would complete a stage that had not
    // failed already.
    EXPECT_FALSE(cup.rootObject->ActiveSelf());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(failed, 1);
}

TEST_F(StageCupsTest, ABallOnALayerOutsideEffectedLayerPassesThroughTheTrigger) {
    Cup& cup = AddCup({6, 0, 0});
    int hits = 0;
    cup.onCupTriggerEvent.Subscribe([&](Cup&) { ++hits; });
    Start();
    // Same ball and same drop, only on another layer, so the trigger's layer filter is what makes
    // the difference.
    engine::GameObject& other = DropInto(cup, Layers::Default);
    Seconds(1.0f);
    EXPECT_EQ(hits, 0);
    EXPECT_TRUE(other.ActiveSelf());
    EXPECT_LT(other.transform().Position().y, 0.5f);  // down in the cup
    EXPECT_TRUE(cup.cupCollider->Enabled());
    EXPECT_TRUE(haptics.Taps().empty());
}

TEST_F(StageCupsTest, RemovalRisesAndFadesTheCupsOwnMaterialsThenHidesItsBody) {
    Cup& cup = AddCup({6, 0, 0});
    cup.displacementPosition = {0, 2, 0};
    auto shared = std::make_shared<engine::render::Material>(glm::vec4(1, 0, 0, 1));
    // Sets one material that other cups could share, so that a fade written to the shared one
    // instead of the cup's own would be caught below.
    cup.cupRenderer->SetSharedMaterial(shared);
    Start();
    std::vector<std::string> order;
    cup.onCupDisabledEvent.Subscribe([&] { order.push_back("disabled"); });
    cup.RemoveFromBoard([&] { order.push_back("callback"); });
    EXPECT_FALSE(cup.cupCollider->Enabled());
    // 0.26 s is just over half of the removal: a rise of 2 units stands near 1.04 and the alpha
    // near 0.48, both within the tolerances.
    Seconds(0.26f);
    EXPECT_NEAR(cup.transform().Position().y, 1.0f, 0.1f);
    EXPECT_NEAR(cup.cupRenderer->material().color().a, 0.5f, 0.05f);
    EXPECT_NEAR(cup.beerRenderer->material().color().a, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(shared->color().a, 1.0f);  // other cups sharing it stay opaque
    EXPECT_TRUE(cup.rootObject->ActiveSelf());
    Seconds(0.26f);
    // 0.52 s in total passes the end, so the height and alpha must rest exactly on their final
    // values and not overshoot.
    EXPECT_FLOAT_EQ(cup.transform().Position().y, 2.0f);
    EXPECT_FLOAT_EQ(cup.cupRenderer->material().color().a, 0.0f);
    EXPECT_FALSE(cup.rootObject->ActiveSelf());
    // Subscribers hear of the end before the caller's callback does, and each just once.
    EXPECT_EQ(order, (std::vector<std::string>{"disabled", "callback"}));
}

TEST_F(StageCupsTest, AStageWithoutCupsNeverCompletes) {
    int completed = 0;
    Stage::OnStageCompletedEvent.Subscribe([&](Stage&) { ++completed; });
    Start();
    Seconds(1.0f);
    // Having no cups from the start doesn't count as having cleared them.
    EXPECT_EQ(completed, 0);
}

// Counts calls, as a subscriber identified by object and method.
struct Listener : engine::Component {
    int plain = 0, cups = 0, objects = 0;
    // Optional: while null, OnCup only counts. Listeners given the same list record the order in
    // which they are called.
    std::vector<const Listener*>* log = nullptr;
    void OnPlain() { ++plain; }
    void OnCup(Cup&) {
        ++cups;
        if (log) log->push_back(this);
    }
    void OnObject(engine::GameObject&) { ++objects; }
};

TEST_F(StageCupsTest, SubscribingTwiceRegistersOnceAndUnsubscribingLeavesNone) {
    Cup& cup = AddCup({6, 0, 0});
    Start();
    Listener& l = Make(scene, "Listener", nullptr, {0, 0, 0}).AddComponent<Listener>();
    // Handing it the cup adds a subscriber to the cup's events, so the counts below don't start
    // from zero.
    CupController controller({&cup});
    HitCupTrigger& trigger = *cup.hitCupTrigger;
    Ball& ball = *launcherComponent->ActiveBall();
    struct Case {
        const char* name;
        std::function<size_t()> count;
        std::function<void()> subscribe, unsubscribe;
    };
    const Case cases[] = {
        {"cup trigger", [&] { return cup.onCupTriggerEvent.Count(); },
         [&] { cup.Subscribe(&l, &Listener::OnCup); },
         [&] { cup.Unsubscribe(&l, &Listener::OnCup); }},
        {"cup disabled", [&] { return cup.onCupDisabledEvent.Count(); },
         [&] { cup.Subscribe(&l, &Listener::OnPlain); },
         [&] { cup.Unsubscribe(&l, &Listener::OnPlain); }},
        {"cup hit", [&] { return trigger.onCupHitEvent.Count(); },
         [&] { trigger.Subscribe(&l, &Listener::OnObject); },
         [&] { trigger.Unsubscribe(&l, &Listener::OnObject); }},
        {"out of cups", [&] { return controller.onOutOfCupEvent.Count(); },
         [&] { controller.Subscribe(&l, &Listener::OnPlain); },
         [&] { controller.Unsubscribe(&l, &Listener::OnPlain); }},
        {"ball destroyed", [&] { return ball.onBallDestroyedEvent.Count(); },
         [&] { ball.Subscribe(&l, &Listener::OnPlain); },
         [&] { ball.Unsubscribe(&l, &Listener::OnPlain); }},
        {"hit obstacle", [&] { return launcherComponent->onBallHitObstacleEvent.Count(); },
         [&] { launcherComponent->Subscribe(&l, &Listener::OnPlain); },
         [&] { launcherComponent->Unsubscribe(&l, &Listener::OnPlain); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Other objects may be subscribed already, so the checks compare with the count found
        // here.
        const size_t before = c.count();
        c.subscribe();
        c.subscribe();
        EXPECT_EQ(c.count(), before + 1);
        c.unsubscribe();
        EXPECT_EQ(c.count(), before);
        // Removing a listener that is no longer there must change nothing, and above all not drop
        // somebody else's subscription.
        c.unsubscribe();
        EXPECT_EQ(c.count(), before);
    }
    // A repeated subscription moves the listener to the end of the list.
    Listener& other = Make(scene, "Other", nullptr, {0, 0, 0}).AddComponent<Listener>();
    std::vector<const Listener*> calls;
    l.log = other.log = &calls;
    cup.Subscribe(&l, &Listener::OnCup);
    cup.Subscribe(&other, &Listener::OnCup);
    cup.Subscribe(&l, &Listener::OnCup);
    // Raised by hand. The listener subscribed first, then the other, then the first again, so the
    // other is now called before it.
    cup.onCupTriggerEvent(cup);
    EXPECT_EQ(calls, (std::vector<const Listener*>{&other, &l}));
}

TEST_F(StageCupsTest, ACupOutlivingItsControllerNoLongerCallsIntoIt) {
    Cup& cup = AddCup({6, 0, 0});
    Start();
    // Measured before the extra controller exists: building one adds exactly one subscriber, and
    // destroying it takes that one away again.
    const size_t stageOnly = cup.onCupTriggerEvent.Count();
    auto controller = std::make_unique<CupController>(std::vector<engine::Ref<Cup>>{&cup});
    EXPECT_EQ(cup.onCupTriggerEvent.Count(), stageOnly + 1);
    controller.reset();
    EXPECT_EQ(cup.onCupTriggerEvent.Count(), stageOnly);
    cup.onCupTriggerEvent(cup);  // reaches the stage's controller alone
    // No step has run since the event, so a cup leaves the remaining list on its hit and not when
    // its removal ends.
    EXPECT_EQ(stage->GetCupController()->RemainCups().size(), 0u);
}

}  // namespace
}  // namespace gameplay_testing
