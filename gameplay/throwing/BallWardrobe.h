#pragma once
// Dresses each new ball in the player's current skin: the ball's own mesh
// renderer takes the skin's material (its burst pieces keep theirs). A skin id
// without a material leaves the ball as its template draws it, logged once.
// After the player changes skins, DressAll dresses the balls already made
// (the launchers' pools), so the next throw wears the new skin.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Inject.h"
#include "gameplay/throwing/BallSkins.h"

namespace Gameplay {

// Which skin the player wears now.
class ICurrentSkin {
public:
    virtual ~ICurrentSkin() = default;
    virtual std::string CurrentSkinId() const = 0;
};

class BallWardrobe {
public:
    using Inject = engine::di::Inject<const BallSkins&, ICurrentSkin&>;
    BallWardrobe(const BallSkins& skins, ICurrentSkin& current)
        : skins_(skins), current_(current) {}

    void Dress(engine::GameObject& ball);
    void DressAll(engine::SceneManager& scenes);

private:
    const BallSkins& skins_;
    ICurrentSkin& current_;
    std::string missing_;  // the last id found without a skin, so it is logged once
};

}  // namespace Gameplay
