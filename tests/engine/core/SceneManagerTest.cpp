/*
 * Checks how scenes are loaded, replaced, kept and unloaded. Builders registered by name fill a
 * scene when it is loaded, and Marker counts its Awake calls, which tells a scene that is merely
 * built from one that is awake and reveals an object woken twice. A load call only makes a request
 * that takes effect during a later Step, so the load tests step the engine before they look at the
 * result.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

struct Marker : Component {
    int awakes = 0;
    void Awake() override { ++awakes; }
};

class SceneManagerTest : public ::testing::Test {
protected:
    SceneManagerTest() {
        scenes.Register("A", [](Scene& s) { s.CreateObject("fromA").AddComponent<Marker>(); });
        scenes.Register("B", [](Scene& s) { s.CreateObject("fromB").AddComponent<Marker>(); });
    }
    // Keeps the manager's order, which the comparisons depend on: an added scene is expected after
    // those already loaded. The persistent scene is not among them.
    std::vector<std::string> Loaded() {
        std::vector<std::string> names;
        for (Scene* s : scenes.LoadedScenes()) names.push_back(s->Name());
        return names;
    }
    Engine engine;
    // Refers into engine and so has to be declared after it. Both are ready when the constructor
    // body above registers its builders.
    SceneManager& scenes = engine.scenes();
};

TEST_F(SceneManagerTest, SingleLoadSwitchesOnTheNextFrame) {
    scenes.LoadScene("A");
    EXPECT_TRUE(Loaded().empty());
    engine.Step(0.0f);
    EXPECT_EQ(Loaded(), std::vector<std::string>{"A"});
    scenes.LoadScene("B");
    EXPECT_EQ(Loaded(), std::vector<std::string>{"A"});
    engine.Step(0.0f);
    EXPECT_EQ(Loaded(), std::vector<std::string>{"B"});
    EXPECT_EQ(&scenes.ActiveScene(), scenes.GetSceneByName("B"));
}

TEST_F(SceneManagerTest, AsyncLoadWaitsAtNinetyPercentUntilReleased) {
    scenes.LoadScene("A");
    engine.Step(0.0f);
    auto op = scenes.LoadSceneAsync("B", LoadSceneMode::Additive);
    // Set before the first step, because a load that is free to activate may complete within a
    // single one.
    op->allowSceneActivation = false;
    bool completed = false;
    // Reading isDone inside the callback also checks that the operation is marked done before its
    // listeners are told.
    op->OnCompleted([&](SceneLoadOperation& o) { completed = o.isDone(); });
    engine.StepFrames(3, 0.016f);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(Loaded(), std::vector<std::string>{"A"});
    // Built but not awake while held back.
    EXPECT_EQ(op->scene()->FindObject("fromB")->GetComponent<Marker>()->awakes, 0);
    op->allowSceneActivation = true;
    engine.Step(0.016f);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(op->scene()->FindObject("fromB")->GetComponent<Marker>()->awakes, 1);
}

TEST_F(SceneManagerTest, SingleAsyncLoadReplacesEverythingButSurvivors) {
    scenes.LoadScene("A");
    engine.Step(0.0f);
    GameObject& keeper = scenes.ActiveScene().CreateObject("keeper");
    Ref<Marker> marker(keeper.AddComponent<Marker>());
    // Takes the keeper out of A before the load is requested, so replacing A leaves it alone.
    scenes.DontDestroyOnLoad(keeper);
    Ref<GameObject> fromA(scenes.ActiveScene().FindObject("fromA"));
    auto op = scenes.LoadSceneAsync("B", LoadSceneMode::Single);
    engine.Step(0.0f);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(Loaded(), std::vector<std::string>{"B"});
    EXPECT_FALSE(fromA);
    ASSERT_TRUE(marker);
    // Still 1: surviving a load does not wake a component again.
    EXPECT_EQ(marker->awakes, 1);
    // The two are the keeper's marker and the one made by B's builder. The marker from A went with
    // its scene.
    EXPECT_EQ(scenes.FindObjectsOfType<Marker>().size(), 2u);
}

// Keeps its own object across loads as soon as it wakes, as a splash overlay does.
struct Keeper : Component {
    void Awake() override { engine().scenes().DontDestroyOnLoad(gameObject()); }
};

TEST_F(SceneManagerTest, AnObjectKeptAcrossLoadsByItsOwnAwakeStillWakesWhole) {
    scenes.Register("C", [](Scene& s) {
        GameObject& root = s.CreateObject("root");
        // Keeper wakes ahead of Marker, so root changes scene while it is still being woken. The
        // markers on root and its child must nevertheless wake exactly once, and the object named
        // other, which stays behind in C, must not be skipped because root has left.
        root.AddComponent<Keeper>();
        root.AddComponent<Marker>();
        s.CreateObject("child", &root.transform()).AddComponent<Marker>();
        s.CreateObject("other").AddComponent<Marker>();
    });
    scenes.LoadScene("C");
    engine.Step(0.0f);
    const std::vector<Marker*> kept = scenes.PersistentScene().FindObjectsOfType<Marker>();
    ASSERT_EQ(kept.size(), 2u);
    for (const Marker* m : kept) EXPECT_EQ(m->awakes, 1) << m->gameObject().Name();
    EXPECT_EQ(scenes.GetSceneByName("C")->FindObject("other")->GetComponent<Marker>()->awakes, 1);
}

TEST_F(SceneManagerTest, UnknownSceneFailsAtOnce) {
    // The name is looked up in the call itself, so the exception comes without a Step.
    EXPECT_THROW(scenes.LoadScene("Nowhere"), std::runtime_error);
    EXPECT_THROW(scenes.LoadSceneAsync("Nowhere", LoadSceneMode::Additive), std::runtime_error);
}

TEST_F(SceneManagerTest, FindsComponentsOnInactiveObjectsOnlyWhenAsked) {
    Scene& s = scenes.CreateScene("S");
    GameObject& parent = s.CreateObject("p");
    s.CreateObject("c", &parent.transform()).AddComponent<Marker>();
    parent.SetActive(false);
    // The marker's object is active itself. Its inactive parent is enough to hide it from the
    // default search.
    EXPECT_EQ(scenes.FindObjectOfType<Marker>(), nullptr);
    EXPECT_NE(scenes.FindObjectOfType<Marker>(true), nullptr);
    EXPECT_EQ(scenes.FindObjectsOfType<Marker>(true).size(), 1u);
}

TEST_F(SceneManagerTest, ReparentingAcrossScenesMovesOwnership) {
    Scene& a = scenes.CreateScene("S1");
    Scene& b = scenes.CreateScene("S2");
    GameObject& child = a.CreateObject("child");
    a.CreateObject("grandchild", &child.transform());
    GameObject& parent = b.CreateObject("parent");
    child.transform().SetParent(&parent.transform());
    EXPECT_EQ(a.ObjectCount(), 0u);
    // The grandchild moves along with its parent, so S2 now owns parent, child and grandchild.
    EXPECT_EQ(b.ObjectCount(), 3u);
    EXPECT_EQ(&child.scene(), &b);
    // Takes effect at once, without a Step, and leaves only S1.
    scenes.UnloadScene(b);
    EXPECT_EQ(scenes.LoadedScenes().size(), 1u);
}

}  // namespace
