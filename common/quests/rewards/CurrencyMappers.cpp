/*
 * Routes a quest reward to the mapper registered under its currency type, which adds the amount to
 * the wallet through TryUpdateWallet. CurrencyContentMapper finds that mapper in
 * CurrencyMappersContainer, whose two mappers share one profile by reference, so the profile must
 * outlive them.
 */
#include "common/quests/rewards/CurrencyMappers.h"

#include <stdexcept>

#include "common/profile/Currencies.h"
#include "engine/core/Log.h"

namespace QuillonCommon::Quests {

void GoldCurrencyMapper::Apply(const RewardData& data) {
    if (!_profile.TryUpdateWallet(UserProfile::Currencies::COINS, data.Amount))
        engine::Log::Info("Can't added coins");
}

void KeysCurrencyMapper::Apply(const RewardData& data) {
    if (!_profile.TryUpdateWallet(UserProfile::Currencies::KEYS, data.Amount))
        engine::Log::Error("Can't added keys");
}

CurrencyMappersContainer::CurrencyMappersContainer(UserProfile::BaseUserProfileModel& profile) {
    _mappers.emplace(UserProfile::Currencies::COINS, std::make_unique<GoldCurrencyMapper>(profile));
    _mappers.emplace(UserProfile::Currencies::KEYS, std::make_unique<KeysCurrencyMapper>(profile));
}

ICurrencyMapper& CurrencyMappersContainer::Get(const std::string& type) const {
    const auto it = _mappers.find(type);
    if (it == _mappers.end()) throw std::runtime_error("not found mapper from : " + type);
    return *it->second;
}

// Pays in list order with no rollback: if the second type is unknown, Get throws after the first
// reward was paid and the rest are skipped.
void CurrencyContentMapper::ApplyContent(const std::vector<RewardData>& datas) const {
    for (const RewardData& data : datas) ApplyContent(data);
}

}  // namespace QuillonCommon::Quests
