#pragma once
// The main screen's widgets: the vibration button with its on and off icons,
// the quests button, the stages bar and the announcer (any may be absent).
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/screens/base/BaseWindowView.h"
#include "ui/screens/main/BaseAnnouncer.h"
#include "ui/screens/main/StagesBar.h"

namespace UI::MainScreen {

class MainScreenWindowView : public Screens::Base::BaseWindowView {
public:
    engine::Ref<engine::ui::Button> vibrationButton;
    engine::Ref<engine::ui::Image> vibrationEnabledImage;
    engine::Ref<engine::ui::Image> vibrationDisabledImage;
    engine::Ref<StagesBar> progressBar;
    engine::Ref<BaseAnnouncer> announcer;
    engine::Ref<engine::ui::Button> questsButton;
    engine::Event<> OnVibrationClickedEvent;
    engine::Event<> OnQuestsClickedEvent;

    MainScreenWindowView();
    void Awake() override;
    void OnDestroy() override;

    void SetProgress(int currentLevel, int levelStagesCount, int currentStage);
    void UpdateStages(int currentStage);
    void SetVibartionButtonState(bool taptickDisabled);
    void ShowAnnouncer();

private:
    void OnVibrationButtonClicked();
    void OnQuestsButtonClicked() { OnQuestsClickedEvent.Raise(); }
};

}  // namespace UI::MainScreen
