/*
 * Pins down the calling rules of Event: handlers run in order of subscription, a target and method
 * pair is held once, a raise works on the list as it stood at its start, and handlers of destroyed
 * engine objects are skipped. Handlers write to a log owned by the test, so one comparison covers
 * both who ran and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/events/Event.h"

using namespace engine;

namespace {

struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnA() { log->push_back(name + ".A"); }
    void OnB() { log->push_back(name + ".B"); }
};

TEST(EventTest, SubscribingAgainMovesTheCallbackToTheEnd) {
    std::vector<std::string> log;
    Listener x{&log, "x"}, y{&log, "y"};
    Event<> e;
    e.Subscribe(&x, &Listener::OnA);
    e.Subscribe(&y, &Listener::OnA);
    e.Subscribe(&x, &Listener::OnB);
    // The list x.A, y.A, x.B becomes y.A, x.B, x.A: the old entry is dropped, so the count stays
    // at three.
    e.Subscribe(&x, &Listener::OnA);
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"y.A", "x.B", "x.A"}));
    EXPECT_EQ(e.Count(), 3u);
}

TEST(EventTest, UnsubscribeRemovesOnlyTheSameTargetAndMethod) {
    std::vector<std::string> log;
    Listener x{&log, "x"}, y{&log, "y"};
    Event<> e;
    e.Unsubscribe(&x, &Listener::OnA);  // missing: nothing happens
    e.Subscribe(&x, &Listener::OnA);
    e.Subscribe(&y, &Listener::OnA);
    e.Unsubscribe(&x, &Listener::OnB);
    e.Unsubscribe(&y, &Listener::OnA);
    e.Raise();
    EXPECT_EQ(log, std::vector<std::string>{"x.A"});
}

TEST(EventTest, HandlersMayChangeTheListWhileItIsRaised) {
    Event<int> e;
    std::vector<std::string> log;
    EventToken second;
    e.Subscribe([&](int v) {
        log.push_back("first " + std::to_string(v));
        e.Unsubscribe(second);
        // Each raise adds one more of these, heard from the next raise on. Raise(2) therefore logs
        // a single "late", from the one added during Raise(1).
        e.Subscribe([&](int) { log.push_back("late"); });
    });
    second = e.Subscribe([&](int) { log.push_back("second"); });
    e.Raise(1);  // the list as it was when raising began
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first 1", "second", "first 2", "late"}));
}

struct Target : Component {
    int calls = 0;
    void Handle(int v) { calls += v; }
};

TEST(EventTest, SkipsHandlersOfDestroyedEngineObjects) {
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("S");
    GameObject& o = scene.CreateObject("o");
    Target& t = o.AddComponent<Target>();
    Event<int> e;
    e.Subscribe(&t, &Target::Handle);
    e.Raise(2);
    EXPECT_EQ(t.calls, 2);
    engine.scenes().Destroy(o);
    engine.Step(0.0f);
    e.Raise(5);  // must not touch freed memory (ASan would report it)
    SUCCEED();
}

}  // namespace
