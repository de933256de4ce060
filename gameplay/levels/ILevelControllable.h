#pragma once
// The control face of the level flow: what the victory and restart windows do.
#include "gameplay/levels/ILevelInformator.h"

namespace Gameplay {

class ILevelControllable : public virtual ILevelInformator {
public:
    // The next level, from its first stage; the new level number is written.
    virtual void NextLevel() = 0;
    // The active stage again as a fresh copy; nothing else changes, no event.
    virtual void Continue() = 0;
    // The same level again from its first stage; counts an attempt.
    virtual void Restart() = 0;
};

}  // namespace Gameplay
