#pragma once
// A scale bounce on its own object: out to endScale, then back to beginScale,
// each leg over the same duration and curve. A bounce started during another
// restarts from the scale reached so far. The tweens are linked to the
// object, so destroying it stops them.
#include "engine/core/Component.h"
#include "ui/motion/AnimationInfo.h"

namespace UI::Motion {

class UIBouncer : public engine::Component {
public:
    float beginScale = 1.0f;
    float endScale = 1.2f;
    AnimationInfo bounceAnimationInfo;

    void Bounce();

    static void Fields(engine::FieldSet<UIBouncer>& f) {
        f.Add("beginScale", &UIBouncer::beginScale)
            .Add("endScale", &UIBouncer::endScale)
            .Add("bounceAnimationInfo", &UIBouncer::bounceAnimationInfo);
    }
};

}  // namespace UI::Motion
