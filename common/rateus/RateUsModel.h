#pragma once
// Whether to ask for a rating (not rated yet, progress at the threshold) and
// the rated mark, kept in the saved RateUsData record.
#include "common/rateus/IRateConditionalProvider.h"
#include "common/rateus/RateUsConfig.h"
#include "common/save/DataContainer.h"
#include "engine/di/Inject.h"

namespace QuillonCommon::RateUs {

class RateUsModel {
public:
    using Inject = engine::di::Inject<SaveSystem::DataContainer&, const RateUsConfig&,
                                      IRateConditionalProvider&>;
    RateUsModel(SaveSystem::DataContainer& dataContainer, const RateUsConfig& config,
                IRateConditionalProvider& provider)
        : _dataContainer(dataContainer), _config(config), _provider(provider) {}

    bool CanShowRateWindow() const;
    // In memory; written when the save container saves.
    void MarkRated();

private:
    SaveSystem::DataContainer& _dataContainer;
    const RateUsConfig& _config;
    IRateConditionalProvider& _provider;
};

}  // namespace QuillonCommon::RateUs
