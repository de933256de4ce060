#include "common/ui/MaskableProgress.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace QuillonCommon::UI {

void MaskableProgress::OnEnable() {
    CacheSize();
}

void MaskableProgress::CacheSize() {
    if (const engine::ui::RectTransform* original = Original.Get()) {
        _width = original->Size().x;
        _height = original->Size().y;
    }
}

void MaskableProgress::DrawProgress(float percentage) {
    // Drawn before it was ever enabled: nothing measured yet.
    if (std::abs(_width) < 0.1f) CacheSize();
    if (engine::ui::RectTransform* filler = Filler.Get()) {
        // The size asked for, whatever the filler's anchors add to its size delta.
        const glm::vec2 anchorArea = filler->Size() - filler->SizeDelta();
        filler->SetSizeDelta(glm::vec2(_width * percentage, _height) - anchorArea);
    }
    DrawLabel(FormatPercent(percentage));
}

void MaskableProgress::DrawLabel(const std::string& label) {
    if (engine::ui::Label* score = ScoreLabel.Get()) score->text = label;
}

std::string MaskableProgress::FormatPercent(float percentage) {
    // Not a number shows as 0% rather than as "nan%".
    const float percent =
        std::isnan(percentage) ? 0.0f : std::clamp(percentage * 100.0f, 0.0f, 100.0f);
    const float tenths = std::round(percent * 10.0f);
    if (std::fmod(tenths, 10.0f) == 0.0f) return fmt::format("{:.0f}%", tenths / 10.0f);
    return fmt::format("{:.1f}%", tenths / 10.0f);
}

}  // namespace QuillonCommon::UI
