#pragma once
// Pay a reward into the player's wallet, by its currency key.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/profile/BaseUserProfileModel.h"
#include "common/quests/config/TaskData.h"
#include "engine/di/Inject.h"

namespace QuillonCommon::Quests {

class ICurrencyMapper {
public:
    virtual ~ICurrencyMapper() = default;
    virtual void Apply(const RewardData& data) = 0;
};

// A refused wallet change is logged as information.
class GoldCurrencyMapper final : public ICurrencyMapper {
public:
    explicit GoldCurrencyMapper(UserProfile::BaseUserProfileModel& profile) : _profile(profile) {}
    void Apply(const RewardData& data) override;

private:
    UserProfile::BaseUserProfileModel& _profile;
};

// A refused wallet change is logged as an error.
class KeysCurrencyMapper final : public ICurrencyMapper {
public:
    explicit KeysCurrencyMapper(UserProfile::BaseUserProfileModel& profile) : _profile(profile) {}
    void Apply(const RewardData& data) override;

private:
    UserProfile::BaseUserProfileModel& _profile;
};

// "coins" and "keys", nothing else.
class CurrencyMappersContainer {
public:
    using Inject = engine::di::Inject<UserProfile::BaseUserProfileModel&>;
    explicit CurrencyMappersContainer(UserProfile::BaseUserProfileModel& profile);
    // Throws std::runtime_error "not found mapper from : <type>".
    ICurrencyMapper& Get(const std::string& type) const;

private:
    std::map<std::string, std::unique_ptr<ICurrencyMapper>> _mappers;
};

class CurrencyContentMapper {
public:
    using Inject = engine::di::Inject<CurrencyMappersContainer&>;
    explicit CurrencyContentMapper(const CurrencyMappersContainer& mappers) : _mappers(mappers) {}
    void ApplyContent(const RewardData& data) const { _mappers.Get(data.Type).Apply(data); }
    void ApplyContent(const std::vector<RewardData>& datas) const;

private:
    const CurrencyMappersContainer& _mappers;
};

}  // namespace QuillonCommon::Quests
