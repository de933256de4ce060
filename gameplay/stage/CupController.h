#pragma once
// The cups still on one stage's table: a landed cup leaves the list at once
// and starts its removal; when a removal ends with the list empty, the
// stage is out of cups. An engine object, so a removal that outlives its
// controller finds it gone instead of calling into freed memory.
#include <vector>

#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "gameplay/IGameActionable.h"

namespace Gameplay {

class Cup;

class CupController final : public engine::Object, public IGameActionable<> {
public:
    explicit CupController(const std::vector<engine::Ref<Cup>>& initialCups = {});
    ~CupController();
    CupController(const CupController&) = delete;
    CupController& operator=(const CupController&) = delete;

    engine::Event<> onOutOfCupEvent;

    void RemoveCup(Cup& cup);
    void Dispose();
    const std::vector<engine::Ref<Cup>>& RemainCups() const { return remainCups; }

    using IGameActionable<>::Subscribe;
    using IGameActionable<>::Unsubscribe;

protected:
    engine::Event<>& ActionEvent(IGameActionable<>::Tag) override { return onOutOfCupEvent; }

private:
    void CheckCupsCount();

    std::vector<engine::Ref<Cup>> remainCups;
    std::vector<engine::Ref<Cup>> wired_;  // every cup RemoveCup listens to
};

}  // namespace Gameplay
