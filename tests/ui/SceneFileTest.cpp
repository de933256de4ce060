/*
 * Builds a window from scene-file text and checks that its UI components arrive with their
 * authored fields. The test writes the JSON to a temporary folder, points the asset library at it,
 * registers the game's component types and builds the scene. It then reads plain values back and
 * calls two drawing helpers, so references between objects are proved by use and not only by
 * comparing pointers.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameAssets.h"
#include "common/ui/MaskableProgress.h"
#include "common/ui/NumberedPanel.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/TempFolder.h"
#include "ui/motion/ScreenAlphaAnimator.h"
#include "ui/motion/UIBouncer.h"
#include "ui/style/ButtonPress.h"

namespace {

// A window authored in a scene file, with every UI helper and its fields.
constexpr const char* kScene = R"({
  "objects": [{
    "name": "Window",
    "components": [
      {"type": "RectTransform"}, {"type": "Canvas"}, {"type": "CanvasGroup"},
      {"type": "BaseWindowView"},
      {"type": "ScreenAlphaAnimator", "fields": {"enableAnimatedAppearence": true, "appearTime": 0.5}},
      {"type": "UIBouncer", "fields": {"endScale": 1.4, "bounceAnimationInfo": {"duration": 0.3,
        "curve": [{"time": 0, "value": 0}, {"time": 1, "value": 2}]}}},
      {"type": "ButtonVibro"}, {"type": "ButtonPress", "fields": {"pressedScale": 0.9}},
      {"type": "MaskableProgress", "fields": {"Original": {"ref": "Window/Bar"},
        "Filler": {"ref": "Window/Bar/Fill"}, "ScoreLabel": {"ref": "Window/Score"}}},
      {"type": "NumberedPanel", "fields": {"_scoreLabel": {"ref": "Window/Score"}}}
    ],
    "children": [
      {"name": "Bar", "components": [{"type": "RectTransform"}],
       "children": [{"name": "Fill", "components": [{"type": "RectTransform"}]}]},
      {"name": "Score", "components": [{"type": "RectTransform"}, {"type": "Label"}]}
    ]
  }]
})";

TEST(SceneFileTest, TheUiHelpersAreReadFromSceneFilesWithTheirFields) {
    testing_support::TempFolder dir;
    std::filesystem::create_directories(dir.path() / "Scenes");
    // The library is asked for the scene by name, "Window", so the file has to sit under Scenes in
    // the root folder with that same name.
    testing_support::WriteText(dir.path() / "Scenes" / "Window.json", kScene);
    engine::Engine engine;
    auto& assets = engine.Get<engine::AssetLibrary>();
    assets.SetRoot(dir.path());
    // Must come before BuildScene, which needs to know the type names used in the JSON, such as
    // "UIBouncer".
    app::GameAssets::RegisterComponents(assets.Components());
    engine::Scene& scene = engine.scenes().CreateScene("Window");
    assets.BuildScene("Window", scene);

    engine::GameObject& window = *scene.FindObject("Window");
    auto* fade = window.GetComponent<UI::Motion::ScreenAlphaAnimator>();
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(fade->enableAnimatedAppearence);
    EXPECT_EQ(fade->appearTime, 0.5f);
    auto* bouncer = window.GetComponent<UI::Motion::UIBouncer>();
    // The JSON gives no beginScale, so this is the component's own default, left alone by the
    // load.
    EXPECT_EQ(bouncer->beginScale, 1.0f);
    EXPECT_FLOAT_EQ(bouncer->endScale, 1.4f);
    EXPECT_FLOAT_EQ(bouncer->bounceAnimationInfo.duration, 0.3f);
    // The keys are (0, 0) and (1, 2), so halfway along the curve the value is 1.
    EXPECT_FLOAT_EQ(bouncer->bounceAnimationInfo.curve.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(window.GetComponent<UI::Style::ButtonPress>()->pressedScale, 0.9f);
    auto* progress = window.GetComponent<QuillonCommon::UI::MaskableProgress>();
    // The JSON names the target from the scene root ("Window/Bar/Fill"), while Find starts at the
    // window; both must reach the same RectTransform.
    EXPECT_EQ(progress->Filler.Get(), scene.FindObject("Window")
                                          ->transform()
                                          .Find("Bar/Fill")
                                          ->gameObject()
                                          .GetComponent<engine::ui::RectTransform>());
    progress->DrawProgress(0.5f);
    auto* score = window.transform().Find("Score")->gameObject().GetComponent<engine::ui::Label>();
    EXPECT_EQ(score->text, "50%");
    // The panel refers to the same Score label as the progress bar, so drawing 7 replaces the
    // "50%" written just before.
    window.GetComponent<Game::UI::Window::NumberedPanel>()->Draw(7);
    EXPECT_EQ(score->text, "7");
}

}  // namespace
