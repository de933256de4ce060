#include "ui/screens/game/GameScreenWindowView.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "ui/style/UiStyle.h"

namespace UI::GameScreen {

GameScreenWindowView& GameScreenWindowView::Create(engine::ui::RectTransform& parent,
                                                   const UI::Style::UiStyle& style) {
    using UI::Style::ButtonKind;
    // Not modal: the play scene stays in view and the HUD above it.
    engine::ui::RectTransform& root = style.WindowRoot(parent, kObjectName, false);
    // Hidden before the view is added, so it wakes (and needs its buttons) only once shown.
    root.gameObject().SetActive(false);
    engine::ui::RectTransform& panel = style.Panel(root, "Panel", {460, 360});
    // A little below the centre, so the coin counter above it stays clear on short screens.
    panel.SetAnchoredPosition({0, -40});
    style.Title(panel, "Title", "Game");
    engine::ui::Button& victory = style.MakeButton(panel, kVictoryButtonName, "Victory",
                                                   ButtonKind::Primary, {300, 100}, {0, 10});
    engine::ui::Button& loose = style.MakeButton(panel, kLooseButtonName, "Loose",
                                                 ButtonKind::Secondary, {300, 100}, {0, -115});
    auto& view = root.gameObject().AddComponent<GameScreenWindowView>();
    view.victoryButton = victory;
    view.looseButton = loose;
    return view;
}

void GameScreenWindowView::Awake() {
    engine::ui::Button* victory = victoryButton.Get();
    engine::ui::Button* loose = looseButton.Get();
    if (!victory || !loose)
        throw std::logic_error("GameScreenWindowView needs its victoryButton and looseButton");
    victory->onClick.Subscribe(this, &GameScreenWindowView::OnVictoryButton);
    loose->onClick.Subscribe(this, &GameScreenWindowView::OnLooseButton);
}

void GameScreenWindowView::OnDestroy() {
    if (engine::ui::Button* victory = victoryButton.Get())
        victory->onClick.Unsubscribe(this, &GameScreenWindowView::OnVictoryButton);
    if (engine::ui::Button* loose = looseButton.Get())
        loose->onClick.Unsubscribe(this, &GameScreenWindowView::OnLooseButton);
}

}  // namespace UI::GameScreen
