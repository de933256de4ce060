#pragma once
// The few widget shapes the stand-in's own screens are made of.
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace sdk::ad_widgets {

// A canvas of its own in the scene that survives loads, over everything the
// game draws, so the ad is never hidden by a window.
engine::ui::RectTransform& OverlayCanvas(engine::Engine& engine, std::string name, int sortOrder);

// Takes an overlay made by OverlayCanvas away: out of lookups at once (so a
// scripted tap cannot reach it), destroyed at the end of the frame.
void RemoveOverlay(engine::Engine& engine, engine::GameObject* root);

// A plain-coloured rectangle at `anchor` of `parent`, pivoted there too.
engine::ui::RectTransform& Panel(engine::ui::RectTransform& parent, std::string name,
                                 glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                                 glm::vec4 color);

// A label filling `parent`.
engine::ui::Label& Caption(engine::ui::RectTransform& parent, std::string name, std::string text,
                           float fontSize, glm::vec4 color, bool bold);

}  // namespace sdk::ad_widgets
