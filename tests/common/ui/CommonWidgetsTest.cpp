/*
 * Checks two small widgets by drawing values into them and reading back the label text and the
 * filler's size. The progress tests share a fixture with a real canvas, so widths come from the
 * engine's own layout. They cover the drawn values first, then when the bar's size is measured: on
 * enabling, or on the first draw if the widget was never enabled. The panel test needs only a
 * label on a plain object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/ui/MaskableProgress.h"
#include "common/ui/NumberedPanel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::ui::RectTransform;

class MaskableProgressTest : public ::testing::Test {
protected:
    // A 200 x 30 bar with a filler anchored at its left edge and a label.
    MaskableProgressTest() {
        bar.SetSizeDelta({200, 30});
        // Both anchors share x = 0, so the width is just the size delta, while the height follows
        // the bar. The pivot on the left edge makes the filler grow to the right.
        filler.SetAnchors({0, 0}, {0, 1});  // stretched to the bar's height
        filler.SetPivot({0, 0.5f});
        filler.SetSizeDelta({0, 0});
    }
    // The references are set only after AddComponent returns, so the component cannot rely on them
    // while it is being added.
    QuillonCommon::UI::MaskableProgress& AddProgress(engine::GameObject& on) {
        auto& progress = on.AddComponent<QuillonCommon::UI::MaskableProgress>();
        progress.Original = bar;
        progress.Filler = filler;
        progress.ScoreLabel = label;
        return progress;
    }

    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Ui");
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(scene, "Canvas");
    RectTransform& bar = engine::ui::CreateUiObject(canvas.rectTransform(), "Bar");
    RectTransform& filler = engine::ui::CreateUiObject(bar, "Filler");
    engine::ui::Label& label =
        engine::ui::CreateUiObject(bar, "Label").gameObject().AddComponent<engine::ui::Label>();
};

TEST_F(MaskableProgressTest, FillsTheBarByTheFractionAndLabelsItAsAClampedPercentage) {
    auto& progress = AddProgress(bar.gameObject());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Only the label is clamped: 1.5 fills 300 of a 200 wide bar yet reads 100%. The text keeps at
    // most one decimal and drops a zero one, so 0.9996 is 99.96, rounds to 100.0 and reads 100%. A
    // NaN reads 0%.
    const struct {
        float percentage;
        float width;  // NaN: not checked
        const char* text;
    } cases[] = {
        {0.5f, 100.0f, "50%"},     {0.123f, 24.6f, "12.3%"}, {1.5f, 300.0f, "100%"},
        {-0.2f, -40.0f, "0%"},     {0.0f, 0.0f, "0%"},       {1.0f, 200.0f, "100%"},
        {0.999f, 199.8f, "99.9%"}, {0.9996f, nan, "100%"},   {0.0004f, nan, "0%"},
        {0.25f, 50.0f, "25%"},     {nan, nan, "0%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percentage);
        progress.DrawProgress(c.percentage);
        EXPECT_EQ(label.text, c.text);
        if (!std::isnan(c.width)) {
            EXPECT_NEAR(filler.Size().x, c.width, 1e-3f);
            EXPECT_FLOAT_EQ(filler.Size().y, 30.0f);
        }
    }
    progress.DrawLabel("3/5");
    EXPECT_EQ(label.text, "3/5");
}

TEST_F(MaskableProgressTest, ABarDrawnBeforeItWasEverEnabledMeasuresItsOriginalFirst) {
    engine::GameObject& holder =
        engine::ui::CreateUiObject(canvas.rectTransform(), "Holder").gameObject();
    // Switched off before the widget is added, so the widget is never enabled and the draw itself
    // must measure the bar.
    holder.SetActive(false);
    auto& progress = AddProgress(holder);
    progress.DrawProgress(0.5f);
    EXPECT_FLOAT_EQ(filler.Size().x, 100.0f);
    EXPECT_EQ(label.text, "50%");
}

TEST_F(MaskableProgressTest, TheSizeIsTheOneCachedWhenEnabled) {
    engine::GameObject& holder =
        engine::ui::CreateUiObject(canvas.rectTransform(), "Holder").gameObject();
    holder.SetActive(false);
    auto& progress = AddProgress(holder);
    holder.SetActive(true);
    // The cached 200 still gives a width of 100 at one half; after the next enable, 400 gives 200.
    bar.SetSizeDelta({400, 30});  // measured again only on the next enable
    progress.DrawProgress(0.5f);
    EXPECT_FLOAT_EQ(filler.Size().x, 100.0f);
    holder.SetActive(false);
    holder.SetActive(true);
    progress.DrawProgress(0.5f);
    EXPECT_FLOAT_EQ(filler.Size().x, 200.0f);
}

TEST(NumberedPanelTest, ShowsTheWholeNumber) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Ui");
    engine::GameObject& o = scene.CreateObject("Panel");
    auto& label = o.AddComponent<engine::ui::Label>();
    auto& panel = o.AddComponent<Game::UI::Window::NumberedPanel>();
    // The label must be assigned before Draw, which writes the plain digits with a minus sign
    // where needed and no grouping.
    panel._scoreLabel = label;
    for (const auto& [score, text] :
         {std::pair{0, "0"}, {25, "25"}, {-3, "-3"}, {123456, "123456"}}) {
        panel.Draw(score);
        EXPECT_EQ(label.text, text);
    }
}

}  // namespace
