#include "engine/core/Engine.h"

int main() {
    engine::Engine engine;
    engine.scenes().CreateScene("Start");
    engine.StepFrames(10, 1.0f / 60.0f);
    engine.Shutdown();
    return 0;
}
