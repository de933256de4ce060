/*
 * Connects two view events to the rate-us service and to the saved user level. The level raised by
 * OnRecalculateConditional is the same one the provider reports for the threshold check, so
 * raising it often enough brings the prompt within reach.
 */
#include "common/rateus/ExampleRateUsInstaller.h"

#include <limits>

#include "common/profile/UserData.h"
#include "engine/di/Container.h"

namespace QuillonCommon::RateUs {

int ExampleRateConditionalProvider::GetConditionalValue() const {
    return _dataContainer.GetData<UserProfile::UserData>().Level;
}

void ExampleRateSceneModel::RecalculateConditional() {
    int& level = _dataContainer.GetData<UserProfile::UserData>().Level;
    // The test comes before the increment because overflowing a signed int is undefined behaviour;
    // at the maximum the level stays put.
    if (level < std::numeric_limits<int>::max()) ++level;
}

void ExampleRateSceneController::Initialize() {
    view.OnShowRateWindow.Subscribe(this, &ExampleRateSceneController::OnShowRateWindow);
    view.OnRecalculateConditional.Subscribe(this,
                                            &ExampleRateSceneController::OnRecalculateConditional);
}

void ExampleRateSceneController::Dispose() {
    // Undoes Initialize pair for pair, so the view's events keep no handler into a controller that
    // is gone.
    view.OnShowRateWindow.Unsubscribe(this, &ExampleRateSceneController::OnShowRateWindow);
    view.OnRecalculateConditional.Unsubscribe(
        this, &ExampleRateSceneController::OnRecalculateConditional);
}

void ExampleRateUsInstaller::InstallBindings(engine::di::Container& container) {
    container.BindInterfacesAndSelfTo<ExampleRateSceneController>().AsSingle();
    container.Bind<ExampleRateSceneModel>().AsSingle();
    container.Bind<ExampleRateSceneView>().AsSingle();
    container.Bind<IRateConditionalProvider>().To<ExampleRateConditionalProvider>().AsSingle();
}

}  // namespace QuillonCommon::RateUs
