/*
 * Takes a UI screen from authored JSON to a working click. The file is written to a temporary
 * folder, loaded as a template, instantiated into a scene and laid out; then the fields of the
 * created components are compared with the text, and a tap on the button closes the loop. It
 * covers the forms a field can be written in: numbers, arrays, enum names, hex colours and
 * references to other objects.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using namespace engine::ui;

namespace {

TEST(UiComponentsTest, AnAuthoredScreenLaysOutWhereItsAnchorsSayAndItsButtonClicks) {
    testing_support::TempFolder folder;
    testing_support::WriteText(folder / "Screen.json", R"({"name": "Screen",
      "components": [{"type": "RectTransform"},
                     {"type": "Canvas", "fields": {"referenceResolution": [540, 960],
                                                   "matchWidthOrHeight": 0, "sortOrder": 3}}],
      "children": [
        {"name": "Panel", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 0],
                "pivot": [0.5, 0], "anchoredPosition": [0, 20], "sizeDelta": [-40, 100]}},
            {"type": "CanvasGroup", "fields": {"alpha": 0.5, "interactable": true,
                                               "blocksRaycasts": true}},
            {"type": "Image", "fields": {"color": "#20304080", "type": "Filled",
                "fillMethod": "Horizontal", "fillOrigin": "Right", "fillClockwise": false,
                "preserveAspect": true}}],
          "children": [
            {"name": "Play", "components": [
                {"type": "RectTransform", "fields": {"sizeDelta": [200, 60]}},
                {"type": "Image", "fields": {"color": "#FFFFFF"}},
                {"type": "Button", "fields": {"targetGraphic": {"ref": "Panel/Play"},
                    "pressedColor": [0.5, 0.5, 0.5, 1]}}],
              "children": [
                {"name": "Caption", "components": [
                    {"type": "RectTransform"},
                    {"type": "Label", "fields": {"text": "PLAY", "fontSize": 32,
                        "fontStyle": "Bold", "alignment": "LowerRight", "lineSpacing": 1.2,
                        "color": "#000000"}}]}]}]}]})");
    AssetLibrary assets(folder.path());
    // The file names its component types as strings, so they are registered before the template is
    // loaded.
    RegisterComponents(assets.Components());
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("Ui");
    UiSystem& ui = engine.Get<UiSystem>();

    GameObject& screen = assets.Load<Template>("Screen")->Instantiate(scene);
    ui.Layout();

    EXPECT_EQ(screen.GetComponent<Canvas>()->sortOrder, 3);
    GameObject& panel = screen.transform().Find("Panel")->gameObject();
    // Stretched along the bottom with 20 units of margin each side, 20 up.
    const glm::vec4 rect = panel.GetComponent<RectTransform>()->ScreenRect();
    EXPECT_FLOAT_EQ(rect.x, 20.0f);
    // ScreenRect measures y down to the top edge: the panel's top is 20 + 100 = 120 above the
    // bottom of the 960-high screen, which gives 840. Its width is the parent's 540 plus the
    // sizeDelta of -40.
    EXPECT_FLOAT_EQ(rect.y, 960.0f - 120.0f);
    EXPECT_FLOAT_EQ(rect.z, 500.0f);
    EXPECT_FLOAT_EQ(rect.w, 100.0f);
    EXPECT_FLOAT_EQ(panel.GetComponent<CanvasGroup>()->alpha, 0.5f);
    const auto* panelImage = panel.GetComponent<Image>();
    EXPECT_EQ(panelImage->type, ImageType::Filled);
    EXPECT_EQ(panelImage->fillMethod, FillMethod::Horizontal);
    EXPECT_EQ(panelImage->fillOrigin, FillOrigin::Right);
    EXPECT_FALSE(panelImage->fillClockwise);
    EXPECT_TRUE(panelImage->preserveAspect);

    GameObject& play = panel.transform().Find("Play")->gameObject();
    auto* button = play.GetComponent<Button>();
    // The reference is a path that starts below the screen's root, and it ends at an object; the
    // field receives the graphic found on that object.
    EXPECT_EQ(button->targetGraphic.Get(), play.GetComponent<Image>());
    // This colour is authored as four numbers, while the images and the label use hex strings, so
    // both forms have to load.
    EXPECT_EQ(button->pressedColor, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    const auto* label = play.transform().Find("Caption")->gameObject().GetComponent<Label>();
    EXPECT_EQ(label->text, "PLAY");
    EXPECT_FLOAT_EQ(label->fontSize, 32.0f);
    EXPECT_EQ(label->fontStyle, FontStyle::Bold);
    EXPECT_EQ(label->alignment, TextAnchor::LowerRight);
    EXPECT_FLOAT_EQ(label->lineSpacing, 1.2f);
    EXPECT_FALSE(label->raycastTarget);  // a label's own default stays

    int clicks = 0;
    button->onClick.Subscribe([&clicks] { ++clicks; });
    // The true result only says that an object named Play was found. The count proves the click,
    // which also depends on the panel's group being loaded as interactable and blocking raycasts,
    // since the button sits inside it.
    EXPECT_TRUE(ui.Tap("Play"));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
