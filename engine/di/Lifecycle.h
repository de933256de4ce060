#pragma once
// The container's start-up, tear-down and per-frame contracts. A class bound
// with its interfaces is enrolled in each one it implements: Initialize after
// the container is built (binding order), Dispose when it is torn down
// (reverse binding order), the ticks every frame while it lives.
namespace engine::di {

class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

class ILateTickable {
public:
    virtual ~ILateTickable() = default;
    virtual void LateTick() = 0;
};

class IFixedTickable {
public:
    virtual ~IFixedTickable() = default;
    virtual void FixedTick() = 0;
};

}  // namespace engine::di
