#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/EngineEventsBroadcaster.h"
#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "engine/di/DiSystem.h"

using QuillonCommon::Utils::EngineEventsBroadcaster;

namespace {

class Binds final : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Container& c) override {
        c.BindInterfacesAndSelfTo<EngineEventsBroadcaster>().AsSingle();
    }
};

// The broadcaster as the container drives it: ticks every frame, fixed ticks
// every physics step, the dispose when its scene goes.
TEST(EngineEventsBroadcasterTest, TheContainerRaisesEachTickAndTheDisposeForItsSubscribers) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Quests");
    Binds installer;
    engine::di::Container& container =
        engine.Get<engine::di::DiSystem>().BuildSceneContainer(scene, {&installer});
    auto& broadcaster = container.Resolve<EngineEventsBroadcaster>();
    std::vector<std::string> heard;
    const engine::EventToken tick = broadcaster.OnTick.Subscribe([&] { heard.push_back("tick"); });
    broadcaster.OnLateTick.Subscribe([&] { heard.push_back("late"); });
    broadcaster.OnFixedTick.Subscribe([&] { heard.push_back("fixed"); });
    broadcaster.OnDispose.Subscribe([&] { heard.push_back("dispose"); });

    engine.Step(engine.time().fixedDeltaTime());
    EXPECT_EQ(heard, (std::vector<std::string>{"fixed", "tick", "late"}));
    heard.clear();
    broadcaster.OnTick.Unsubscribe(tick);
    engine.Step(engine.time().fixedDeltaTime());
    EXPECT_EQ(heard, (std::vector<std::string>{"fixed", "late"}));
    heard.clear();
    engine.scenes().UnloadScene(scene);
    EXPECT_EQ(heard, std::vector<std::string>{"dispose"});
    engine.Shutdown();
}

}  // namespace

namespace {

// Unlike the focus relay's events these hold no empty handler: nothing is called until
// someone subscribes, and a tick with nobody listening raises nothing.
TEST(EngineEventsBroadcasterTest, EachEventIsEmptyUntilSomeoneSubscribes) {
    EngineEventsBroadcaster broadcaster;
    for (const engine::Event<>* event : {&broadcaster.OnTick, &broadcaster.OnLateTick,
                                         &broadcaster.OnFixedTick, &broadcaster.OnDispose})
        EXPECT_EQ(event->Count(), 0u);
    broadcaster.Tick();
    broadcaster.LateTick();
    broadcaster.FixedTick();
    broadcaster.Dispose();
    EXPECT_EQ(broadcaster.OnTick.Count(), 0u) << "raising adds nothing";
}

}  // namespace
