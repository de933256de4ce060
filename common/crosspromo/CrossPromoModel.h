#pragma once
// One view's banner list and its rotation. FetchCrossPromo asks the shared
// repository for the list and announces the first banner; NextBanner picks
// another at random by weight, never the one on show unless there is no
// other. A banner with a negative weight is never picked; when no candidate
// can be, nothing is shown and the reason is logged. Main thread only.
#include <memory>
#include <optional>
#include <vector>

#include "common/crosspromo/CrossPromoBanner.h"
#include "common/crosspromo/CrossPromoRepository.h"
#include "engine/core/Random.h"
#include "engine/di/Inject.h"
#include "engine/events/Event.h"

namespace QuillonCommon::CrossPromo {

class CrossPromoModel final {
public:
    using Inject = engine::di::Inject<CrossPromoRepository&>;
    explicit CrossPromoModel(CrossPromoRepository& crossPromoRepository,
                             engine::Random& random = engine::Random::Shared())
        : _crossPromoRepository(crossPromoRepository), random_(random) {}

    // Starts the fetch and returns at once; a failed fetch is logged and announces nothing.
    void FetchCrossPromo();
    // Before the first fetch completes there is no list, so nothing is on offer.
    void NextBanner();
    bool HasBanners() const { return _crossPromoBanners && !_crossPromoBanners->empty(); }

    engine::Event<const CrossPromoBanner&> OnCrossPromoLoaded;
    engine::Event<> OnNoCrossPromo;

    // The weighted pick in 32-bit floats: the first candidate whose running
    // sum of non-negative weights reaches a draw in [0, total]; nullopt
    // when there is none to pick.
    static std::optional<size_t> PickWeighted(
        const std::vector<const CrossPromoBanner*>& candidates, engine::Random& random);

private:
    CrossPromoRepository& _crossPromoRepository;
    engine::Random& random_;
    CrossPromoBanners _crossPromoBanners;
    std::optional<CrossPromoBanner> _currentBanner;
    // A fetch that completes after the model is gone finds this expired.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace QuillonCommon::CrossPromo
