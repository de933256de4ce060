#include <gtest/gtest.h>

#include "app/AutoPlayer.h"
#include "engine/core/Engine.h"
#include "gameplay/throwing/InputController.h"

using app::AutoPlayer;

namespace {

// The pointer the bot picks must give back the aim it wanted through the
// input controller's own mapping, for straight and curved responses.
TEST(AutoPlayerTest, PointerForInvertsTheDragMapping) {
    engine::Engine engine;
    auto& input = engine.scenes()
                      .CreateScene("Game")
                      .CreateObject("Input")
                      .AddComponent<Gameplay::InputController>();
    const engine::AnimationCurve squared({{0, 0, 0, 0}, {1, 1, 2, 2}});  // t * t
    const glm::vec2 screen = input.resolution;
    const glm::vec2 press{screen.x * 0.5f, screen.y * 0.8f};
    struct Case {
        engine::AnimationCurve x, y;
        glm::vec3 offset;  // world x and z from the spawn
    };
    const Case cases[] = {
        {engine::AnimationCurve(), engine::AnimationCurve(), {10, 0, 0}},
        {engine::AnimationCurve(), engine::AnimationCurve(), {13, 0, -1.9f}},
        {squared, engine::AnimationCurve(), {8, 0, 2.5f}},
        {squared, squared, {20, 0, -6}},
        {engine::AnimationCurve(), engine::AnimationCurve(), {-3, 0, 1}},
    };
    for (const Case& c : cases) {
        input.xCurve = c.x;
        input.yCurve = c.y;
        glm::vec3 drag{0.0f};
        const engine::EventToken token =
            input.OnDragEvent.Subscribe([&](glm::vec3 d) { drag = d; });
        input.BeginDrag(input.FromWindow(press));
        input.Drag(input.FromWindow(AutoPlayer::PointerFor(input, screen, press, c.offset)));
        input.OnDragEvent.Unsubscribe(token);
        // The launcher turns a drag (x, 0, z) into an aim offset of (z, 0, -x).
        EXPECT_NEAR(drag.z, c.offset.x, 1e-3f);
        EXPECT_NEAR(-drag.x, c.offset.z, 1e-3f);
    }
    engine.Shutdown();
}

}  // namespace
