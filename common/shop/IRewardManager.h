#pragma once
// A source of rewards (a rewarded advertisement, say): GetReward runs it and
// reports, once, whether the player earned it.
#include <functional>

namespace QuillonCommon::Shop {

class IRewardManager {
public:
    virtual ~IRewardManager() = default;
    virtual bool IsRewardAvailable() const = 0;
    virtual void GetReward(std::function<void(bool)> callback) = 0;
};

}  // namespace QuillonCommon::Shop
