#pragma once
// The common library's saver: it saves every record when the application
// loses focus and when its own object is destroyed. Nothing requests it, so
// it exists only where something resolves it (CommonInstaller binds it).
#include "common/save/DataContainer.h"
#include "engine/core/Component.h"
#include "engine/di/Injectable.h"

namespace QuillonCommon::Common::Controller {

class GameController final : public engine::Component,
                             public engine::di::Injectable<GameController> {
public:
    void Construct(SaveSystem::DataContainer& dataContainer) { _dataContainer = &dataContainer; }

    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

private:
    SaveSystem::DataContainer* _dataContainer = nullptr;
};

}  // namespace QuillonCommon::Common::Controller
