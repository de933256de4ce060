// The cross-promotion configuration as fetched or read from its cache: an
// accepted text reads the same way twice, a refused one says why.
#include <cmath>

#include <fmt/format.h>

#include "common/crosspromo/CrossPromoConfig.h"
#include "tests/fuzz/targets/FuzzTargets.h"

namespace fuzz {
namespace {

using QuillonCommon::CrossPromo::Entry;
using QuillonCommon::CrossPromo::RemoteConfigModel;

// A missing CrossPromo and a missing Banners both count as no list, and two models without a list
// are equal; no list against an empty one is a difference. Entries are compared in order, and of
// SegmentedContent only its presence and size are checked.
bool SameEntries(const RemoteConfigModel& a, const RemoteConfigModel& b) {
    const auto banners = [](const RemoteConfigModel& m) -> const std::vector<Entry>* {
        if (!m.Features.CrossPromo || !m.Features.CrossPromo->Banners) return nullptr;
        return &*m.Features.CrossPromo->Banners;
    };
    const auto* x = banners(a);
    const auto* y = banners(b);
    if (!x || !y) return x == y;
    if (x->size() != y->size()) return false;
    for (size_t i = 0; i < x->size(); ++i) {
        const Entry& e = (*x)[i];
        const Entry& f = (*y)[i];
        // NaN never equals itself, so without the second test a weight read as NaN both times
        // would count as a difference.
        const bool sameWeight =
            e.Weight == f.Weight || (std::isnan(e.Weight) && std::isnan(f.Weight));
        // Presence is compared before size, so the optional in f is dereferenced only when both
        // entries hold a value.
        if (e.PackageName != f.PackageName || !sameWeight || e.PlayStoreUrl != f.PlayStoreUrl ||
            e.AppStoreUrl != f.AppStoreUrl ||
            e.SegmentedContent.has_value() != f.SegmentedContent.has_value() ||
            (e.SegmentedContent && e.SegmentedContent->size() != f.SegmentedContent->size()))
            return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> CrossPromoConfig(std::string_view input) {
    std::string error;
    const auto first = RemoteConfigModel::Parse(input, error);
    if (!first) {
        if (error.empty()) return "a refused configuration gave no reason";
        return std::nullopt;
    }
    if (!error.empty()) return fmt::format("an accepted configuration reported '{}'", error);
    // A separate string keeps the second reading's reason apart from the first call's.
    std::string again;
    const auto second = RemoteConfigModel::Parse(input, again);
    if (!second) return fmt::format("the same text was refused the second time: {}", again);
    if (!SameEntries(*first, *second)) return "the same text read two different ways";
    return std::nullopt;
}

}  // namespace fuzz
