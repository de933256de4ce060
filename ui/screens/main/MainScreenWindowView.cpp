/*
 * Passes button clicks out as events and puts the controller's values into the widgets. Clicks
 * travel from a button through a private handler to a public event, so listeners need not know the
 * buttons. In the other direction, each setter looks up its widget at the time of the call and
 * skips it when absent.
 */
#include "ui/screens/main/MainScreenWindowView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace UI::MainScreen {

MainScreenWindowView::MainScreenWindowView() {
    // Raising with no listener yet is harmless.
    OnVibrationClickedEvent.Subscribe([] {});
}

// The button references must be set before this runs. A button assigned later would never be
// subscribed, since nothing here looks again.
void MainScreenWindowView::Awake() {
    if (engine::ui::Button* button = vibrationButton.Get())
        button->onClick.Subscribe(this, &MainScreenWindowView::OnVibrationButtonClicked);
    if (engine::ui::Button* button = questsButton.Get())
        button->onClick.Subscribe(this, &MainScreenWindowView::OnQuestsButtonClicked);
}

// The buttons may be destroyed before the view, so each reference is resolved again before its
// handler is removed.
void MainScreenWindowView::OnDestroy() {
    if (engine::ui::Button* button = vibrationButton.Get())
        button->onClick.Unsubscribe(this, &MainScreenWindowView::OnVibrationButtonClicked);
    if (engine::ui::Button* button = questsButton.Get())
        button->onClick.Unsubscribe(this, &MainScreenWindowView::OnQuestsButtonClicked);
}

void MainScreenWindowView::OnVibrationButtonClicked() {
    OnVibrationClickedEvent.Raise();
}

void MainScreenWindowView::SetProgress(int currentLevel, int levelStagesCount, int currentStage) {
    engine::Log::Info("Current Level: {}", currentLevel);
    engine::Log::Info("Total Stages: {}", levelStagesCount);
    engine::Log::Info("Current Stage: {}", currentStage);
    // Progress is set before Show, so the bar appears with the new level's values already in it.
    if (StagesBar* bar = progressBar.Get()) {
        bar->SetCurrentProgress(currentLevel, levelStagesCount, currentStage);
        bar->Show();
    }
}

void MainScreenWindowView::UpdateStages(int currentStage) {
    if (StagesBar* bar = progressBar.Get()) bar->UpdateStage(currentStage);
}

// The parameter means disabled, so the on icon takes its inverse: true hides the on icon and shows
// the off icon.
void MainScreenWindowView::SetVibartionButtonState(bool taptickDisabled) {
    if (engine::ui::Image* on = vibrationEnabledImage.Get())
        on->gameObject().SetActive(!taptickDisabled);
    if (engine::ui::Image* off = vibrationDisabledImage.Get())
        off->gameObject().SetActive(taptickDisabled);
}

void MainScreenWindowView::ShowAnnouncer() {
    if (BaseAnnouncer* a = announcer.Get()) a->Show();
}

}  // namespace UI::MainScreen
