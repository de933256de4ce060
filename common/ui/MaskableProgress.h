#pragma once
// A fill bar with a percentage label: Filler is resized to a fraction of
// Original's size (not clamped, so 1.5 overshoots the bar) and the label
// shows the fraction as a percentage from 0 to 100 with at most one decimal.
#include <string>

#include "engine/assets/FieldSet.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace QuillonCommon::UI {

class MaskableProgress : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> Original;  // its size is the full bar
    engine::Ref<engine::ui::RectTransform> Filler;
    engine::Ref<engine::ui::Label> ScoreLabel;

    void OnEnable() override;
    // 1 is a full bar.
    void DrawProgress(float percentage);
    void DrawLabel(const std::string& label);

    // "50%", "12.3%": percentage x 100 clamped to 0..100, no trailing ".0".
    static std::string FormatPercent(float percentage);

    static void Fields(engine::FieldSet<MaskableProgress>& f) {
        f.Add("Original", &MaskableProgress::Original)
            .Add("Filler", &MaskableProgress::Filler)
            .Add("ScoreLabel", &MaskableProgress::ScoreLabel);
    }

private:
    void CacheSize();

    float _width = 0.0f;
    float _height = 0.0f;
};

}  // namespace QuillonCommon::UI
