#pragma once
// Marks a component whose Construct(...) the container calls when it injects
// a scene or an object tree. C++ cannot find Construct methods at run time,
// so a component opts in by deriving from Injectable<Self>:
//
//   class LevelController : public Component, public di::Injectable<LevelController> {
//   public:
//       void Construct(PlayerProgressContainer& progressContainer);
//   };
//
// Each component is injected once; later scene or tree injections skip it.
namespace engine::di {

class Container;

class IInjectable {
public:
    virtual ~IInjectable() = default;
    bool IsInjected() const { return injected_; }

private:
    friend class Container;
    virtual void InjectWith(Container& container) = 0;
    bool injected_ = false;
};

template <class Self>
class Injectable : public IInjectable {
private:
    void InjectWith(Container& container) final;
};

}  // namespace engine::di

// Injectable<Self>::InjectWith needs the whole container.
#include "engine/di/Container.h"
