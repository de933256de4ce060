#pragma once
// The player's back gesture (a phone's back button). Only a full-screen ad
// answers it: the ad is taken away, as a player who gave up on an ad that
// never offers its close would do. Scripted runs (`back`) and the autoplay
// bot press it.
namespace engine {
class Engine;
}

namespace app {

class BackGesture {
public:
    // Whether an ad card was up and was taken away; nothing happens otherwise.
    static bool Press(engine::Engine& engine);
    // Whether a full-screen ad covers the game.
    static bool AdShown(engine::Engine& engine);
};

}  // namespace app
