// Systems hear of every component that stops being live, while it still exists.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

struct Tagged : Component {
    std::string tag;
    explicit Tagged(std::string t) : tag(std::move(t)) {}
};

struct RecordsDisabled : System {
    static constexpr int kOrder = 0;
    explicit RecordsDisabled(Engine&) {}
    std::vector<std::string> heard;
    void OnComponentDisabled(Component& c) override {
        // The reference cast throws std::bad_cast for another component type, so this system only
        // suits tests whose disabled components are Tagged.
        heard.push_back(dynamic_cast<Tagged&>(c).tag);
    }
};

TEST(ComponentDisabledHookTest, FiresOnEveryWayAComponentStopsBeingLive) {
    struct Case {
        const char* how;
        std::function<void(Engine&, GameObject& parent, GameObject& child, Tagged& c)> act;
        // Tags in the order they are reported. The whole list is compared, so a component reported
        // twice fails as much as one left out.
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"disabled",
         [](Engine&, GameObject&, GameObject&, Tagged& c) { c.SetEnabled(false); },
         {"c"}},
        {"object deactivated",
         [](Engine&, GameObject&, GameObject& o, Tagged&) { o.SetActive(false); },
         {"c"}},
        {"parent deactivated",
         [](Engine&, GameObject& p, GameObject&, Tagged&) { p.SetActive(false); },
         {"p", "c"}},
        {"component destroyed",
         [](Engine& e, GameObject&, GameObject&, Tagged& c) { e.scenes().Destroy(c); },
         {"c"}},
        {"object destroyed",
         [](Engine& e, GameObject&, GameObject& o, Tagged&) { e.scenes().Destroy(o); },
         {"c"}},
        {"already disabled, then destroyed",
         [](Engine& e, GameObject&, GameObject&, Tagged& c) {
             // Disabling already reports c, so the destruction that follows must not report it
             // again: one entry, not two.
             c.SetEnabled(false);
             e.scenes().Destroy(c);
         },
         {"c"}},
    };
    for (const Case& k : cases) {
        Engine engine;
        // Fetched before the objects are made, so heard covers their whole life.
        auto& hook = engine.Get<RecordsDisabled>();
        Scene& scene = engine.scenes().CreateScene("s");
        GameObject& parent = scene.CreateObject("p");
        parent.AddComponent<Tagged>("p");
        GameObject& child = scene.CreateObject("c", &parent.transform());
        Tagged& c = child.AddComponent<Tagged>("c");
        // The first step puts the components through an ordinary frame before the action. The
        // second, after it, supplies the end of frame to which Destroy is deferred.
        engine.Step(0.01f);
        k.act(engine, parent, child, c);
        engine.Step(0.01f);
        EXPECT_EQ(hook.heard, k.heard) << k.how;
    }
}

}  // namespace
