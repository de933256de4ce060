#pragma once
// The quest services the game opens windows through. The game calls
// Initialize when its UI starts and Dispose when it goes; the container does not.
namespace QuillonCommon::Quests {

class IService {
public:
    virtual ~IService() = default;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
};

class IAchievementsService : public IService {
public:
    virtual void ShowWindow() = 0;
};

class IDailyQuestService : public IService {
public:
    virtual void ShowWindow() = 0;
};

}  // namespace QuillonCommon::Quests
