// The UI's animated properties: opacity, colour and fill driven by an Animator.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Engine.h"
#include "engine/tween/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponents.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using namespace engine::ui;

namespace {

TEST(AnimatorPropertiesTest, OpacityColourAndFillMoveAlongTheirKeys) {
    ComponentRegistry registry;
    // Registration comes before any animator has to find these properties by name.
    RegisterComponents(registry);
    struct Case {
        const char* property;
        std::function<float(GameObject&)> read;
    };
    // Builds a reader for one colour channel. The inner lambda copies the channel number, since
    // the outer call has returned by the time the reader runs.
    auto colour = [](int channel) {
        return [channel](GameObject& o) { return o.GetComponent<Image>()->color[channel]; };
    };
    const std::vector<Case> cases = {
        {"alpha", [](GameObject& o) { return o.GetComponent<CanvasGroup>()->alpha; }},
        {"color.r", colour(0)},
        {"color.g", colour(1)},
        {"color.b", colour(2)},
        {"color.a", colour(3)},
        {"fillAmount", [](GameObject& o) { return o.GetComponent<Image>()->FillAmount(); }},
    };
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("Ui");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        GameObject& owner = scene.CreateObject("Window");
        // The track's path "Panel" is looked up from the object that holds the Animator, so the
        // panel has to be its child. The same names recur in each case under a different owner.
        GameObject& panel = scene.CreateObject("Panel", &owner.transform());
        panel.AddComponent<CanvasGroup>();
        panel.AddComponent<Image>();
        Animator& animator = owner.AddComponent<Animator>();
        AnimatorController controller;
        controller.states = {{"fade", ""}};
        controller.clips = {
            {"fade", false, {{"Panel", c.property, AnimationCurve::Linear(0, 1, 0.5f, 0.2f)}}}};
        animator.SetController(std::move(controller));

        animator.Play("fade");
        // Play applies the first key at once, before any frame has been stepped.
        EXPECT_NEAR(c.read(panel), 1.0f, 1e-4f);
        engine.StepFrames(5, 0.05f);
        // Five frames of 0.05 reach 0.25, half of the 0.5 long line from 1 to 0.2, which gives
        // 0.6.
        EXPECT_NEAR(c.read(panel), 0.6f, 1e-4f);
        engine.StepFrames(10, 0.05f);
        // The total is now 0.75, past the last key, and the value holds there.
        EXPECT_NEAR(c.read(panel), 0.2f, 1e-4f);
    }
}

TEST(AnimatorPropertiesTest, RegisteringTheUiLetsContentAnimateItsProperties) {
    testing_support::TempFolder folder;
    testing_support::WriteText(folder / "Window.json", R"({"name": "Window",
      "components": [{"type": "Animator", "fields": {"controller": {
          "defaultState": "show", "states": [{"name": "show"}],
          "clips": [{"name": "show", "tracks": [{"path": "Panel", "property": "alpha",
              "keys": [{"time": 0, "value": 0}, {"time": 0.2, "value": 1}]}]}]}}}],
      "children": [{"name": "Panel", "components": [{"type": "CanvasGroup"}]}]})");
    AssetLibrary assets(folder.path());
    // The component types named in the file have to be registered before it is loaded.
    RegisterComponents(assets.Components());
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("Ui");

    GameObject& window = assets.Load<Template>("Window")->Instantiate(scene);
    auto* group = window.transform().Find("Panel")->gameObject().GetComponent<CanvasGroup>();
    // No frame has run and the file gives the group no opacity, so the 0 comes from the first key
    // of the default state's clip.
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    engine.StepFrames(4, 0.05f);
    // Four frames of 0.05 arrive at the last key, at 0.2.
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

}  // namespace
