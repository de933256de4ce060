/*
 * Records three start-up moments in milliseconds since start_, each written once, and prints them
 * as JSON. OnFrame finds them by polling the scenes and stops once the overlay is gone.
 */
#include "app/StartupTimes.h"

#include <nlohmann/json.hpp>

#include "app/SplashScreen.h"
#include "app/UiScene.h"
#include "engine/core/Engine.h"

namespace app {

void StartupTimes::OnFrame(engine::Engine& engine) {
    if (splashGone_) return;
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
    if (!firstFrame_) firstFrame_ = ms;
    if (!uiScene_ && engine.scenes().GetSceneByName(UiScene::kName)) uiScene_ = ms;
    // Waiting for uiScene_ keeps a frame before the overlay exists from counting as its removal.
    if (uiScene_ && !engine.scenes().FindObjectOfType<SplashScreen>(true)) splashGone_ = ms;
}

std::string StartupTimes::Line() const {
    auto value = [](const std::optional<double>& ms) {
        return ms ? nlohmann::json(*ms) : nlohmann::json();
    };
    // The ordered type keeps the keys in insertion order; plain json would sort them.
    nlohmann::ordered_json line;
    line["first_frame_ms"] = value(firstFrame_);
    line["ui_scene_ms"] = value(uiScene_);
    line["splash_gone_ms"] = value(splashGone_);
    return line.dump();
}

}  // namespace app
