#pragma once
// Cheers every cleared stage: the win announcer and a medium haptic tap.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/screens/main/BaseAnnouncer.h"

namespace Gameplay {
class Stage;
}

namespace UI::MainScreen {

class AnnouncerController : public engine::Component {
public:
    engine::Ref<BaseAnnouncer> winAnnouncer;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnStageCompletedHandler(Gameplay::Stage& stage);
};

}  // namespace UI::MainScreen
