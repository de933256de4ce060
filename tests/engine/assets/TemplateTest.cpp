/*
 * Instantiates templates into a scene and checks the objects, values and references that come out.
 * The fixture gives each test a new engine, a library on the data folder and a new scene, and
 * clears the shared Awakened() log, whose entries show which components woke and in what order.
 * Two tests move the library to a temporary folder to try components that throw, one when made and
 * one as it wakes.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Engine.h"
#include "tests/engine/assets/AssetTestTypes.h"

using namespace engine;
using namespace assets_test;

namespace {

// Allows 0.0001 per component, since turning and scaling leave rounding errors.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

class TemplateTest : public ::testing::Test {
protected:
    TemplateTest() {
        // The log is one static list for the whole process, so entries of an earlier test would
        // otherwise show up here.
        Awakened().clear();
        assets.SetRoot(DataRoot());
        RegisterTestComponents(assets.Components());
    }
    // Must stay ahead of assets and scene, which are initialised from it in declaration order.
    Engine engine;
    AssetLibrary& assets = engine.Get<AssetLibrary>();
    Scene& scene = engine.scenes().CreateScene("Test");
};

TEST_F(TemplateTest, BuildsTheWholeTreeWithItsValuesAndWakesItOnceWhole) {
    GameObject& root = assets.Load<Template>("Templates/Launcher")->Instantiate(scene);

    EXPECT_EQ(root.Name(), "Launcher");
    EXPECT_EQ(root.Tag(), "Thrower");
    EXPECT_EQ(root.Layer(), 3);
    EXPECT_TRUE(Near(root.transform().Position(), {1, 2, 3}));
    EXPECT_TRUE(Near(root.transform().EulerAngles(), {0, 90, 0}));
    EXPECT_TRUE(Near(root.transform().LocalScale(), {2, 2, 2}));
    // The point's expected place works out in three steps: (0, 0, 5) scaled by 2 is (0, 0, 10),
    // the turn about y makes it (10, 0, 0), and the root's position (1, 2, 3) brings it to (11, 2,
    // 3).
    Transform* point = root.transform().Find("Aim/Point");
    ASSERT_NE(point, nullptr);
    // (0, 0, 5) under a root turned 90 degrees about y and scaled by 2.
    EXPECT_TRUE(Near(point->Position(), {11, 2, 3}));
    EXPECT_FALSE(root.transform().Find("Basket")->gameObject().ActiveSelf());

    auto* launcher = root.GetComponent<Launcher>();
    ASSERT_NE(launcher, nullptr);
    EXPECT_EQ(launcher->aimPoint.Get(), point);
    EXPECT_EQ(launcher->basket.Get(), &root.transform().Find("Basket")->gameObject());
    EXPECT_EQ(launcher->self.Get(), &root);
    Cup* cupA = root.transform().Find("Cups/CupA")->gameObject().GetComponent<Cup>();
    Cup* cupB = root.transform().Find("Cups/CupB")->gameObject().GetComponent<Cup>();
    EXPECT_EQ(launcher->firstCup.Get(), cupA);
    ASSERT_EQ(launcher->cups.size(), 2u);
    EXPECT_EQ(launcher->cups[0].Get(), cupA);
    EXPECT_EQ(launcher->cups[1].Get(), cupB);
    EXPECT_FLOAT_EQ(cupA->height, 1.5f);
    EXPECT_EQ(cupA->owner.Get(), launcher);
    EXPECT_TRUE(cupA->Enabled());
    EXPECT_FALSE(cupB->Enabled());
    ASSERT_TRUE(launcher->settings);
    EXPECT_FLOAT_EQ(launcher->settings->reloadTime, 0.5f);

    // The nested template is an asset of its own, instantiated on demand.
    ASSERT_TRUE(launcher->ballPrefab);
    EXPECT_EQ(launcher->ballPrefab->Path(), "Templates/Ball");
    GameObject& ball = launcher->ballPrefab->Instantiate(scene);
    EXPECT_EQ(ball.Tag(), "Player");

    // Creation order, the root's Awake already seeing every later object with
    // its values; the inactive basket stays asleep; a disabled component still wakes.
    EXPECT_EQ(Awakened(),
              (std::vector<std::string>{"Launcher:whole", "Cup:CupA", "Cup:CupB", "Probe:Ball"}));
}

TEST_F(TemplateTest, EachInstancePointsIntoItselfAndOutlivesTheOther) {
    auto prefab = assets.Load<Template>("Templates/Launcher");
    GameObject& holder = scene.CreateObject("Holder");
    // Shows that the template's position is kept as a local one: 10 + 1 gives x = 11 in the world.
    holder.transform().SetPosition({10, 0, 0});
    GameObject& a = prefab->Instantiate(scene);
    GameObject& b = prefab->Instantiate(holder.transform());

    EXPECT_EQ(b.transform().Parent(), &holder.transform());
    EXPECT_TRUE(Near(b.transform().LocalPosition(), {1, 2, 3}));
    EXPECT_TRUE(Near(b.transform().Position(), {11, 2, 3}));

    Launcher* la = a.GetComponent<Launcher>();
    Launcher* lb = b.GetComponent<Launcher>();
    for (auto [launcher, root] : {std::pair{la, &a}, std::pair{lb, &b}}) {
        EXPECT_TRUE(launcher->aimPoint->IsChildOf(root->transform()));
        EXPECT_TRUE(launcher->cups[1]->transform().IsChildOf(root->transform()));
        EXPECT_EQ(launcher->self.Get(), root);
        EXPECT_EQ(launcher->cups[0]->owner.Get(), launcher);
    }
    EXPECT_NE(la->aimPoint.Get(), lb->aimPoint.Get());

    // Copied while a is alive, because la must not be used once its object is destroyed.
    const Ref<Transform> aimOfA = la->aimPoint;
    engine.scenes().Destroy(a);
    // Destroy takes effect by the end of a frame, so one step of no length is run before looking.
    engine.Step(0.0f);
    EXPECT_FALSE(aimOfA);
    EXPECT_TRUE(lb->aimPoint);
    EXPECT_TRUE(lb->cups[0] && lb->cups[1]);
}

TEST_F(TemplateTest, AFailedInstantiationLeavesNothingBehind) {
    TempAssets temp;
    temp.Write("Broken", R"({"name": "Root", "components": [{"type": "Probe"}],
        "children": [{"name": "Child", "components": [{"type": "Fragile"}]}]})");
    assets.SetRoot(temp.Root());
    // Loading succeeds; Fragile throws only when Instantiate makes it.
    auto broken = assets.Load<Template>("Broken");
    GameObject& parent = scene.CreateObject("Parent");
    const size_t before = scene.ObjectCount();

    EXPECT_THROW(broken->Instantiate(scene), std::runtime_error);
    EXPECT_THROW(broken->Instantiate(parent.transform()), std::runtime_error);
    engine.Step(0.0f);
    EXPECT_EQ(scene.ObjectCount(), before);
    EXPECT_EQ(parent.transform().ChildCount(), 0u);
    // The root's Probe never woke: waking waits until the whole tree is made.
    EXPECT_TRUE(Awakened().empty());
}

TEST_F(TemplateTest, AnErrorWhileTheNewTreeWakesComesOutOfInstantiate) {
    TempAssets temp;
    temp.Write("Grumpy", R"({"name": "Root", "components": [{"type": "Probe"}],
        "children": [{"name": "Child", "components": [{"type": "Grumpy"}]}]})");
    assets.SetRoot(temp.Root());
    auto grumpy = assets.Load<Template>("Grumpy");
    try {
        grumpy->Instantiate(scene);
        ADD_FAILURE() << "the error was lost";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Grumpy will not wake");
    }
    // The root woke before its child threw, so its entry stays in the log.
    EXPECT_EQ(Awakened(), (std::vector<std::string>{"Probe:Root"}));
}

}  // namespace
