#pragma once
// A scene that tries the rate-us module: one button asks for a rating, the
// other raises the progress value (the saved user level) by one.
#include "common/rateus/IRateConditionalProvider.h"
#include "common/rateus/RateUsService.h"
#include "common/save/DataContainer.h"
#include "engine/di/Inject.h"
#include "engine/di/Installer.h"
#include "engine/di/Lifecycle.h"
#include "engine/events/Event.h"

namespace QuillonCommon::RateUs {

// The progress value: the level of the saved user data.
class ExampleRateConditionalProvider final : public IRateConditionalProvider {
public:
    using Inject = engine::di::Inject<SaveSystem::DataContainer&>;
    explicit ExampleRateConditionalProvider(SaveSystem::DataContainer& dataContainer)
        : _dataContainer(dataContainer) {}
    int GetConditionalValue() const override;

private:
    SaveSystem::DataContainer& _dataContainer;
};

class ExampleRateSceneModel {
public:
    using Inject = engine::di::Inject<SaveSystem::DataContainer&>;
    explicit ExampleRateSceneModel(SaveSystem::DataContainer& dataContainer)
        : _dataContainer(dataContainer) {}
    // Adds one to the saved user level, stopping at the largest level.
    void RecalculateConditional();

private:
    SaveSystem::DataContainer& _dataContainer;
};

// The two buttons, for a drawing view to feed taps into.
class ExampleRateSceneView {
public:
    engine::Event<> OnShowRateWindow;
    engine::Event<> OnRecalculateConditional;
};

class ExampleRateSceneController final : public engine::di::IInitializable,
                                         public engine::di::IDisposable {
public:
    using Inject =
        engine::di::Inject<ExampleRateSceneView&, ExampleRateSceneModel&, RateUsService&>;
    ExampleRateSceneController(ExampleRateSceneView& view, ExampleRateSceneModel& model,
                               RateUsService& rateUsService)
        : view(view), model(model), rateUsService(rateUsService) {}

    void Initialize() override;
    void Dispose() override;

private:
    void OnShowRateWindow() { rateUsService.ShowRateWindow(); }
    void OnRecalculateConditional() { model.RecalculateConditional(); }

    ExampleRateSceneView& view;
    ExampleRateSceneModel& model;
    RateUsService& rateUsService;
};

class ExampleRateUsInstaller final : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Container& container) override;
};

}  // namespace QuillonCommon::RateUs
