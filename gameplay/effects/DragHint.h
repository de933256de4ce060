#pragma once
// Shows a new player the drag: a finger that slides up from the ball and
// fades, again and again, until the first drag starts; then it is gone for
// the rest of the run. Put it on a UI object with an Image; the finger is
// drawn in code when the Image has no sprite of its own.
#include "engine/assets/FieldSet.h"
#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"
#include "gameplay/throwing/InputController.h"

namespace engine::ui {
class Image;
}

namespace Gameplay {

class DragHint : public engine::Component {
public:
    engine::Ref<InputController> input;
    float cycle = 1.4f;   // seconds of one slide
    float rise = 200.0f;  // reference pixels the finger climbs in one slide

    static void Fields(engine::FieldSet<DragHint>& f) {
        f.Add("input", &DragHint::input)
            .Add("cycle", &DragHint::cycle, engine::kNonNegative)
            .Add("rise", &DragHint::rise);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // A pointing finger, white with a grey outline, its tip near the top middle.
    static engine::ui::Sprite FingerSprite();
    // Where the fingertip is in a sprite from FingerSprite, 0..1 with y up.
    static constexpr glm::vec2 kTip{0.5f, 0.88f};

private:
    void OnDragStartedHandler(glm::vec2 position);
    void Place();

    engine::ui::Image* image_ = nullptr;
    float age_ = 0.0f;
};

}  // namespace Gameplay
