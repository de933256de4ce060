/*
 * Builds the coin counter and the coin flight under one HUD root and wires them together. The
 * counter comes first because the flight needs its icon, or failing that its chip, as the target.
 * The HudView goes on the root itself and the spawner on the flight object; the returned GameHud
 * only points to these two components.
 */
#include "ui/screens/game/GameHud.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "ui/motion/UIBouncer.h"

namespace UI::Hud {

namespace {

constexpr glm::vec2 kCounterSize{220.0f, 72.0f};

// Dereferences without a check, so the component's object must have a RectTransform.
engine::ui::RectTransform& Rect(engine::Component& c) {
    return *c.gameObject().GetComponent<engine::ui::RectTransform>();
}

}  // namespace

GameHud GameHud::Build(engine::ui::RectTransform& hudRoot, const Style::UiStyle& style) {
    // Top left, under the main screen's stages bar and level by the settings button, and
    // under the stage name of a one-stage run.
    engine::ui::RectTransform& counter = engine::ui::CreateUiObject(hudRoot, kCounter);
    counter.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    counter.SetPivot({0.0f, 1.0f});
    // Anchor and pivot are both the top left corner, so this puts the counter 14 units in from the
    // left edge and 118 down from the top.
    counter.SetAnchoredPosition({14.0f, -118.0f});
    counter.SetSizeDelta(kCounterSize);
    engine::ui::Label& count = style.Number(counter, kCount, 0, {0.0f, 0.0f}, true);
    // Takes the counter's first child as the chip, so this must follow the call to Number, and
    // nothing else may be put under the counter before it.
    engine::ui::RectTransform& chip = *counter.transform()
                                           .Children()
                                           .front()
                                           ->gameObject()
                                           .GetComponent<engine::ui::RectTransform>();
    auto& bouncer = chip.gameObject().AddComponent<Motion::UIBouncer>();
    bouncer.endScale = 1.15f;

    auto& widget = counter.gameObject().AddComponent<Widget::ResourceWidget::ResourceWidgetView>();
    widget.label = count;
    widget.bouncer = bouncer;
    engine::ui::Image* icon = nullptr;
    // Looks by name among the chip's direct children. If none is called "Coin", icon stays null
    // and the coins fly to the chip as a whole.
    for (engine::Transform* child : chip.transform().Children())
        if (child->gameObject().Name() == "Coin")
            icon = child->gameObject().GetComponent<engine::ui::Image>();
    widget.icon = icon;

    GameHud hud;
    hud.view = &hudRoot.gameObject().AddComponent<HudView>();
    hud.view->resourceWidgetView = widget;

    // The flight covers the screen, so coins can start anywhere and pass over everything.
    engine::ui::RectTransform& flight = engine::ui::CreateUiObject(hudRoot, kFlight);
    flight.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    flight.SetSizeDelta({0.0f, 0.0f});
    engine::ui::RectTransform& zone = engine::ui::CreateUiObject(flight, "SpawnZone");
    zone.SetSizeDelta({260.0f, 160.0f});
    zone.SetAnchoredPosition({0.0f, -40.0f});
    engine::ui::Image& model = style.CoinIcon(flight, "CoinTemplate", 64.0f);
    // The template stays hidden: the spawner only reads its image's look when it makes a coin.
    model.gameObject().SetActive(false);
    hud.spawner = &flight.gameObject().AddComponent<CoinsUiSpawner>();
    hud.spawner->_coinsSpawnZone = zone;
    hud.spawner->_toInstantiate = Rect(model);
    hud.spawner->_targetRect = icon ? &Rect(*icon) : &chip;
    hud.spawner->_startSize = {72.0f, 72.0f};
    hud.spawner->_endSize = {52.0f, 52.0f};
    return hud;
}

}  // namespace UI::Hud
