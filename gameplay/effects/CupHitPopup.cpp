#include "gameplay/effects/CupHitPopup.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/stage/Cup.h"
#include "gameplay/stage/Stage.h"

namespace Gameplay {
namespace {

// The text grows from half size past its own to this much larger, then settles.
// The pop scales the label's object, not its font: the label keeps the
// largest size for its whole life, so the pop shows one picture, drawn once
// and only ever shrunk, never magnified past its pixels.
constexpr float kPopTime = 0.15f;
constexpr float kPopFrom = 0.5f;
constexpr float kPopScale = 1.5f;

}  // namespace

void CupHitPopup::OnEnable() {
    hit_.clear();
    if (Stage* stage = gameObject().GetComponent<Stage>())
        for (engine::Ref<Cup>& cup : stage->stageCups)
            if (Cup* c = cup.Get()) c->Subscribe(this, &CupHitPopup::OnCupHit);
}

void CupHitPopup::OnDisable() {
    if (Stage* stage = gameObject().GetComponent<Stage>())
        for (engine::Ref<Cup>& cup : stage->stageCups)
            if (Cup* c = cup.Get()) c->Unsubscribe(this, &CupHitPopup::OnCupHit);
}

void CupHitPopup::OnDestroy() {
    // The labels live on the canvas, outside the stage: they go with it.
    for (Popup& popup : popups_)
        if (engine::ui::Label* label = popup.label.Get())
            engine().scenes().Destroy(label->gameObject());
    popups_.clear();
}

std::vector<engine::ui::Label*> CupHitPopup::Showing() const {
    std::vector<engine::ui::Label*> labels;
    for (const Popup& popup : popups_)
        if (engine::ui::Label* label = popup.label.Get()) labels.push_back(label);
    return labels;
}

void CupHitPopup::OnCupHit(Cup& cup) {
    // A cup hit twice (a second ball before it is gone) counts once.
    if (std::any_of(hit_.begin(), hit_.end(),
                    [&](const engine::Ref<Cup>& c) { return c.Get() == &cup; }))
        return;
    hit_.emplace_back(&cup);
    size_t cups = 0;
    if (Stage* stage = gameObject().GetComponent<Stage>())
        cups = static_cast<size_t>(
            std::count_if(stage->stageCups.begin(), stage->stageCups.end(),
                          [](const engine::Ref<Cup>& c) { return static_cast<bool>(c); }));
    const bool last = hit_.size() >= cups;
    Show(last ? lastCupText : hitText,
         cup.transform().Position() + glm::vec3(0, heightAboveCup, 0));
}

void CupHitPopup::Show(const std::string& text, glm::vec3 world) {
    std::vector<engine::ui::Canvas*> canvases = scene().FindObjectsOfType<engine::ui::Canvas>();
    const engine::render::Camera* camera = engine::render::Camera::Main(engine());
    if (canvases.empty() || !camera) return;
    engine::ui::Canvas& canvas = *canvases.front();
    // The same screen the camera projects onto.
    const engine::render::RenderSystem* render = engine().Find<engine::render::RenderSystem>();
    const glm::vec2 screen(render ? render->ScreenSize() : glm::ivec2(540, 960));
    const float scale = std::max(canvas.ScaleFor(screen), 1e-6f);
    const glm::vec3 at = camera->WorldToScreenPoint(world);

    engine::ui::RectTransform& rect =
        engine::ui::CreateUiObject(canvas.rectTransform(), "CupHitPopup");
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetSizeDelta(glm::vec2(8.0f, 2.0f) * fontSize);
    auto& label = rect.gameObject().AddComponent<engine::ui::Label>();
    label.text = text;
    label.fontSize = fontSize * kPopScale;
    label.fontStyle = engine::ui::FontStyle::Bold;
    label.color = color;
    // Screen pixels run down from the top; the canvas measures up from the bottom.
    Popup popup{&label, glm::vec2(at.x, screen.y - at.y) / scale, 0.0f};
    Place(popup);
    popups_.push_back(popup);
}

void CupHitPopup::Place(Popup& popup) const {
    engine::ui::Label* label = popup.label.Get();
    if (!label) return;
    const float t = duration > 0.0f ? std::clamp(popup.age / duration, 0.0f, 1.0f) : 1.0f;
    const float pop =
        popup.age < kPopTime
            ? kPopFrom + (kPopScale - kPopFrom) * (popup.age / kPopTime)
            : 1.0f + (kPopScale - 1.0f) * std::max(0.0f, 1.0f - (popup.age - kPopTime) / kPopTime);
    const float scale = pop / kPopScale;
    label->transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
    label->rectTransform()->SetAnchoredPosition(popup.start + glm::vec2(0.0f, rise * t));
    // Full strength for the first half, then a fade to nothing.
    label->color.a = color.a * std::clamp(2.0f - 2.0f * t, 0.0f, 1.0f);
}

void CupHitPopup::Update() {
    const float dt = engine().time().deltaTime();
    for (Popup& popup : popups_) {
        popup.age += dt;
        Place(popup);
        if (popup.age >= duration)
            if (engine::ui::Label* label = popup.label.Get())
                engine().scenes().Destroy(label->gameObject());
    }
    std::erase_if(popups_, [this](const Popup& p) { return p.age >= duration || !p.label; });
}

}  // namespace Gameplay
