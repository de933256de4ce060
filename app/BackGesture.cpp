#include "app/BackGesture.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/DiSystem.h"
#include "engine/ui/UiSystem.h"
#include "sdk/ads/AdCard.h"
#include "services/ads/IAdsAdapter.h"

namespace app {

bool BackGesture::AdShown(engine::Engine& engine) {
    return engine.Get<engine::ui::UiSystem>().Find(sdk::AdCard::kCardName) != nullptr;
}

bool BackGesture::Press(engine::Engine& engine) {
    if (!AdShown(engine)) return false;
    auto& di = engine.Get<engine::di::DiSystem>();
    if (!di.HasProject()) return false;
    try {
        di.Project().Resolve<Integration::Scripts::Ads::IAdsAdapter>().DismissAd();
    } catch (const std::exception&) {
        return false;  // a card with no ads network behind it is not the game's to take away
    }
    engine::Log::Info("Back: the ad on screen was taken away");
    return true;
}

}  // namespace app
