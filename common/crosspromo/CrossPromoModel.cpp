/*
 * Keeps the fetched list and a copy of the banner last chosen, and reports each outcome through
 * one of two events. A completed fetch runs NextBanner itself, so the first banner and later ones
 * take the same path.
 */
#include "common/crosspromo/CrossPromoModel.h"

#include <exception>

#include "engine/core/Log.h"

namespace QuillonCommon::CrossPromo {

void CrossPromoModel::FetchCrossPromo() {
    std::weak_ptr<char> alive = alive_;
    _crossPromoRepository.GetCrossPromo().Then(
        [this, alive](CrossPromoBanners banners) {
            // Tested before any member is touched, as this may dangle here. The error handler
            // captures nothing and needs no such test.
            if (alive.expired()) return;
            _crossPromoBanners = std::move(banners);
            NextBanner();
        },
        [](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                engine::Log::Error("CrossPromo fetch failed: {}", e.what());
            }
        });
}

void CrossPromoModel::NextBanner() {
    if (!HasBanners()) {
        OnNoCrossPromo();
        return;
    }
    std::vector<const CrossPromoBanner*> candidates;
    // Banners are compared by package name, so every entry of the current package is left out. If
    // that leaves no candidate, the current banner is announced again.
    for (const CrossPromoBanner& banner : *_crossPromoBanners)
        if (!_currentBanner || banner.PackageName != _currentBanner->PackageName)
            candidates.push_back(&banner);
    if (!candidates.empty()) {
        const std::optional<size_t> pick = PickWeighted(candidates, random_);
        if (!pick) {
            engine::Log::Error("CrossPromo: every banner to choose from has a negative weight");
            OnNoCrossPromo();
            return;
        }
        _currentBanner = *candidates[*pick];
    }
    if (_currentBanner)
        OnCrossPromoLoaded(*_currentBanner);
    else
        OnNoCrossPromo();
}

std::optional<size_t> CrossPromoModel::PickWeighted(
    const std::vector<const CrossPromoBanner*>& candidates, engine::Random& random) {
    float total = 0;
    for (const CrossPromoBanner* banner : candidates)
        if (banner->Weight >= 0) total += banner->Weight;
    const float r = random.Range(0.f, total);
    float sum = 0;
    // With weights 1 and 3 the total is 4: a draw of 2.5 passes over the first (1 < 2.5) and takes
    // the second (4 >= 2.5).
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (candidates[i]->Weight < 0) continue;
        sum += candidates[i]->Weight;
        if (sum >= r) return i;
    }
    return std::nullopt;
}

}  // namespace QuillonCommon::CrossPromo
