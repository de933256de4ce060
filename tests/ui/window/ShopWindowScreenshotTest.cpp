// Screenshots of the shop window at the phone sizes and one squarer tablet
// size: the panel inside the screen, the preview ball in the selected skin's
// colour, an owned good's green check and a locked one's white padlock. They
// need a display (scripts/test runs them under Xvfb).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/UiPresenter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "tests/ui/ShopWorld.h"
#include "tests/ui/window/WindowShot.h"
#include "ui/style/UiStyle.h"
#include "ui/windows/shop/ShopWindowView.h"
#include "ui/windows/shop/SkinLooks.h"

namespace {

using engine::ui::RectTransform;

glm::vec2 Centre(const RectTransform& rect) {
    const glm::vec4 r = rect.ScreenRect();
    return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
}

TEST(ShopWindowScreenshotTest, ThePanelPreviewAndMarksShowAtEverySize) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "no display: scripts/test runs these under Xvfb";
    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(720, 1280),
                                  glm::ivec2(1080, 1920), glm::ivec2(600, 800)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        engine::Engine engine;
        engine.Get<app::UiPresenter>();
        uitest::ShopWorld world(engine.Get<engine::AssetLibrary>());
        world.profile.AddItem("green_skin", 1);
        world.profile.SetCurrentItemId("red_skin");  // worn elsewhere, previewed here
        engine::Scene& scene = engine.scenes().CreateScene("Ui");
        auto& camera = scene.CreateObject("Main Camera").AddComponent<engine::render::Camera>();
        camera.gameObject().SetTag("MainCamera");
        engine::ui::Canvas& canvas = engine::ui::CreateCanvas(scene, "Canvas");
        const UI::Style::UiStyle style;
        auto& view = UI::Windows::Shop::ShopWindowView::Create(
            canvas.rectTransform(), style, UI::Windows::Shop::SkinLooks(world.skins));
        view.Show(world.shop, world.profile);
        auto& ui = engine.Get<engine::ui::UiSystem>();
        ui.SetScreenSize(size);
        ui.Layout();
        const glm::vec4 panel =
            scene.FindObject("Panel")->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GE(panel.x, 0.0f);
        EXPECT_GE(panel.y, 0.0f);
        EXPECT_LE(panel.x + panel.z, static_cast<float>(size.x));
        EXPECT_LE(panel.y + panel.w, static_cast<float>(size.y));
        auto centreOf = [&](const char* slot, const char* part) {
            return Centre(*scene.FindObject(slot)
                               ->transform()
                               .Find(part)
                               ->gameObject()
                               .GetComponent<RectTransform>());
        };
        // Slot 4 is green_skin (owned), slot 2 red_skin (locked), in the goods' order.
        const glm::vec2 check = centreOf("ShopSlot4", "OwnedMark");
        const glm::vec2 padlock = centreOf("ShopSlot2", "LockState/Padlock");
        const glm::vec2 preview =
            Centre(*scene.FindObject("Preview")->GetComponent<RectTransform>());

        const uitest::WindowShot shot =
            uitest::TakeWindowShot(engine, size, "shop-" + std::to_string(size.x));
        ASSERT_EQ(shot.size, size);

        const float scale = static_cast<float>(size.x) / 540.0f;  // window pixels per unit
        const glm::vec3 ball = shot.Pixel(preview);
        EXPECT_GT(ball.r, ball.g + 0.3f) << ball.r << " " << ball.g;
        // The check mark's green disc, beside its white tick.
        const glm::vec3 disc = shot.Pixel(check + glm::vec2(13.0f * scale, 0.0f));
        EXPECT_GT(disc.g, disc.r + 0.1f) << disc.r << " " << disc.g;
        // The padlock's body, below the middle (window y runs down).
        const glm::vec3 lock = shot.Pixel(padlock + glm::vec2(0.0f, 5.0f * scale));
        EXPECT_GT(std::min({lock.r, lock.g, lock.b}), 0.85f) << lock.r;
    }
}

}  // namespace
