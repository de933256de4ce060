#pragma once
// The progress the rate-us prompt waits for: the number of levels the player
// has completed (the saved progress's current level, counted from 0).
#include "common/rateus/IRateConditionalProvider.h"
#include "engine/di/Inject.h"
#include "gameplay/progress/PlayerProgressContainer.h"

namespace Core::Controllers {

class LevelsCompletedProvider final : public QuillonCommon::RateUs::IRateConditionalProvider {
public:
    using Inject = engine::di::Inject<Gameplay::PlayerProgressContainer&>;
    explicit LevelsCompletedProvider(Gameplay::PlayerProgressContainer& progress)
        : progress_(progress) {}
    int GetConditionalValue() const override { return progress_.Progress().Currentlevel(); }

private:
    Gameplay::PlayerProgressContainer& progress_;
};

}  // namespace Core::Controllers
