#pragma once
// A stepped engine with its tween manager and floats to animate.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

namespace engine::testing {

class TweenTest : public ::testing::Test {
protected:
    Tween FloatTo(float& target, float end, float duration) {
        return tweens.To([&target] { return target; }, [&target](float v) { target = v; }, end,
                         duration);
    }
    int64_t Frame() { return engine.time().frameCount(); }

    Engine engine;
    TweenManager& tweens = engine.Get<TweenManager>();
    float value = 0.0f;
};

}  // namespace engine::testing
