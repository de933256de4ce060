#pragma once
// One mark of the stages bar: empty, half filled (the stage being played) or
// filled (a cleared stage).
#include "engine/core/Component.h"

namespace UI::MainScreen {

class BaseStageImage : public engine::Component {
public:
    virtual void Fill() = 0;
    virtual void HalfFill() = 0;
    virtual void Reset() = 0;
};

}  // namespace UI::MainScreen
