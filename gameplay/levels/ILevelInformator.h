#pragma once
// The read face of the level flow that screens use: which level and stage is
// being played, how many stages the level has, the reward and the progress.
namespace Gameplay {

class ILevelInformator {
public:
    virtual ~ILevelInformator() = default;
    // Zero-based; screens show Level() + 1.
    virtual int Level() const = 0;
    virtual int StagesCount() const = 0;
    // Zero-based; equals StagesCount() once the last stage is completed.
    virtual int ActiveStage() const = 0;
    // Coins paid for a completed level.
    virtual int Reward() const = 0;
    // ActiveStage() of StagesCount() in whole percent; 0 while there are no stages.
    virtual int ProgressPercent() const = 0;
};

}  // namespace Gameplay
