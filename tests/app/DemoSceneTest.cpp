/*
 * Builds the demo scene in a bare engine and judges it by the renderer's draw counts after a
 * frame. The aim spheres are toggled once through the UI button and once through the debug
 * console, and both must act on the same camera layer.
 */
#include <gtest/gtest.h>

#include "app/DemoScene.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "sdk/debugconsole/DebugConsole.h"

TEST(DemoSceneTest, TheButtonAndTheConsoleActionShowAndHideTheAimSpheres) {
    engine::Engine engine;
    const app::DemoScene demo = app::DemoScene::Build(engine.scenes().CreateScene("Start"));
    auto& render = engine.Get<engine::render::RenderSystem>();
    // Steps one frame first, because the stats describe the last rendered frame and a toggle shows
    // up only in the next one.
    auto drawn = [&] {
        engine.Step(1.0f / 60.0f);
        return render.LastStats().opaqueDraws + render.LastStats().transparentDraws;
    };
    const int all = drawn();
    const int spheres = static_cast<int>(demo.aimSpheres.size());
    ASSERT_GT(spheres, 0);
    EXPECT_GT(render.LastStats().uiBatches, 0);  // the widgets reach the renderer

    ASSERT_TRUE(engine.Get<engine::ui::UiSystem>().Tap("AimSpheresButton"));
    EXPECT_FALSE(demo.camera->SeesLayer(1));
    EXPECT_TRUE(demo.camera->SeesLayer(0));
    // Each sphere costs exactly one draw call, so hiding them lowers the total by their number.
    EXPECT_EQ(drawn(), all - spheres);

    ASSERT_TRUE(engine.Get<sdk::DebugConsole>().Run("Demo: toggle aim spheres"));
    EXPECT_EQ(drawn(), all);
    engine.Shutdown();
}

TEST(DemoSceneTest, BuildingItAgainKeepsOneConsoleAction) {
    engine::Engine engine;
    app::DemoScene::Build(engine.scenes().CreateScene("Start"));
    app::DemoScene::Build(engine.scenes().CreateScene("Again"));
    EXPECT_EQ(engine.Get<sdk::DebugConsole>().ActionNames().size(), 1u);
    engine.Shutdown();
}
