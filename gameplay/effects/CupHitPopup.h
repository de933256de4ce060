#pragma once
// A "+1" that pops and fades above each cup of its stage when a ball lands
// in it, or a word when the last cup goes. Put it next to the Stage; the
// text is a label on the scene's first canvas, placed over the cup's rim,
// that pops through its object's scale at one font size.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/FieldSet.h"
#include "engine/core/Component.h"
#include "engine/ui/Label.h"

namespace Gameplay {

class Cup;

class CupHitPopup : public engine::Component {
public:
    std::string hitText = "+1";
    std::string lastCupText = "Clear!";
    float duration = 0.9f;        // seconds from the pop until the text is gone
    float fontSize = 44.0f;       // reference pixels
    float rise = 70.0f;           // reference pixels the text climbs while it fades
    float heightAboveCup = 2.4f;  // world units above the cup's base where it starts
    glm::vec4 color{1.0f, 0.93f, 0.35f, 1.0f};

    static void Fields(engine::FieldSet<CupHitPopup>& f) {
        f.Add("hitText", &CupHitPopup::hitText)
            .Add("lastCupText", &CupHitPopup::lastCupText)
            .Add("duration", &CupHitPopup::duration, engine::kNonNegative)
            .Add("fontSize", &CupHitPopup::fontSize, engine::kNonNegative)
            .Add("rise", &CupHitPopup::rise)
            .Add("heightAboveCup", &CupHitPopup::heightAboveCup)
            .Add("color", &CupHitPopup::color);
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // The labels showing now, oldest first.
    std::vector<engine::ui::Label*> Showing() const;

private:
    struct Popup {
        engine::Ref<engine::ui::Label> label;
        glm::vec2 start{0.0f};
        float age = 0.0f;
    };
    void OnCupHit(Cup& cup);
    void Show(const std::string& text, glm::vec3 world);
    void Place(Popup& popup) const;

    std::vector<engine::Ref<Cup>> hit_;
    std::vector<Popup> popups_;
};

}  // namespace Gameplay
