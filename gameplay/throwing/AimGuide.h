#pragma once
// What the player sees while a drag aims: dots along the arcs the launcher
// previewed, up to where each first runs into something, and a landing ring
// on the surface under every point the throw will reach (the cup's drink, or
// the table where a bounce is planned). A drag whose release would throw nothing greys the
// guide; no drag, no guide. The dots and rings are made once and only moved,
// so a drag event allocates nothing.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/FieldSet.h"
#include "engine/core/Component.h"
#include "engine/di/Injectable.h"
#include "engine/render/Material.h"
#include "gameplay/throwing/BallController.h"
#include "gameplay/throwing/InputController.h"

namespace Gameplay {

class AimGuide : public engine::Component, public engine::di::Injectable<AimGuide> {
public:
    static constexpr int kDotPool = 96;
    static constexpr int kRingPool = BallController::MAX_BOUNCE_COUNT + 1;

    engine::Ref<BallController> ballController;
    float dotSpacing = 0.6f;  // world units between dots along an arc
    float dotRadius = 0.08f;
    float ringRadius = 0.55f;  // outer radius of a landing ring

    static void Fields(engine::FieldSet<AimGuide>& f) {
        f.Add("ballController", &AimGuide::ballController)
            .Add("dotSpacing", &AimGuide::dotSpacing, engine::ValueRange{0.05, 10})
            .Add("dotRadius", &AimGuide::dotRadius, engine::ValueRange{0.01, 1})
            .Add("ringRadius", &AimGuide::ringRadius, engine::ValueRange{0.05, 5});
    }

    void Construct(InputController& inputController);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Read-only views for tests and tools.
    bool Shown() const { return shown_; }
    // The release would throw nothing: the guide is greyed.
    bool Cancelled() const { return cancelled_; }
    // The dots and rings on show, in order along the throw.
    std::vector<const engine::Transform*> ShownDots() const;
    std::vector<const engine::Transform*> ShownRings() const;
    // The layer every part of the guide is drawn on.
    int Layer() const;

private:
    void Build();
    void OnDragStarted(glm::vec2);
    void OnDragEnded(glm::vec2);
    void OnAimPreviewed();
    void Hide();
    // Places dots `spacing` apart along `points`, the first one spacing past
    // its start, from dot `next` on (`toLocal` takes world points to this
    // object's space); returns the next free dot.
    size_t PlaceDots(const std::vector<glm::vec3>& points, float spacing, const glm::mat4& toLocal,
                     size_t next);
    // Puts ring `ring` on the surface under `above`; false when there is none.
    bool PlaceRing(size_t ring, const glm::vec3& above);
    void ShowCount(std::vector<engine::Ref<engine::Transform>>& pool, size_t& shown, size_t count);
    void SetCancelled(bool cancelled);

    engine::Ref<InputController> input_;
    std::vector<engine::Ref<engine::Transform>> dots_;
    std::vector<engine::Ref<engine::Transform>> rings_;
    std::shared_ptr<engine::render::Material> aimMaterial_;
    size_t shownDots_ = 0;
    size_t shownRings_ = 0;
    bool shown_ = false;
    bool cancelled_ = false;
};

}  // namespace Gameplay
