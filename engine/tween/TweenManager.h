#pragma once
// The engine system that runs every tween and sequence, once per frame after
// the components' Update.
//
//   float alpha = 0.0f;
//   Tweens().To([&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0.25f)
//       .SetEase(Ease::OutQuad).SetId(this).OnComplete([this] { Shown(); });
//   Tweens().Delay(0.6f, [this] { NextStage(); }).SetId(this);
//   Tweens().Sequence().SetId(this)
//       .Append(TweenLocalPosition(transform(), target, 0.5f))
//       .Join(fade)
//       .AppendInterval(0.2f)
//       .AppendCallback([this] { Done(); });
//   Tweens().Kill(this);        // stop this component's tweens where they are
//   Tweens().Kill(this, true);  // or jump them to their ends, running completions
//
// Timing. A tween of duration d made at time t (scaled time unless
// SetUnscaled) starts counting with the first update after the frame it was
// made in, reaches its end value on the first update at or after t + d, runs
// OnComplete once and is gone; a duration of 0 completes on the next update.
// Its start value is read when it starts, after any delay. Time a frame runs
// past the end of a tween is dropped, but inside a sequence it carries into
// the steps that follow, so a sequence keeps to its timeline however the
// frames fall. Frame times that fall short of an end by float rounding alone
// (a microsecond) count as reaching it.
//
// Callbacks (getters and setters included) may start and kill tweens, this
// one too, while the manager is updating: a killed tween is never touched
// again, and tweens made during an update wait for the next one. Tweens run
// in the order they were made. Main thread only, like the frame loop.
#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenManager final : public System {
public:
    static constexpr int kOrder = 200;  // after per-frame routines, before rendering

    explicit TweenManager(Engine& engine);
    ~TweenManager() override;

    // From the value the getter reads when the tween starts to `end` in
    // `duration` seconds (0 or more).
    Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    Tween To(std::function<glm::vec2()> get, std::function<void(const glm::vec2&)> set,
             const glm::vec2& end, float duration);
    Tween To(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
             const glm::vec3& end, float duration);
    // Colours are RGBA in 0..1.
    Tween To(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
             const glm::vec4& end, float duration);
    // Calls `fn` after `seconds`; OnComplete, if set, runs after it.
    Tween Delay(float seconds, std::function<void()> fn);
    engine::Sequence Sequence();

    // Stops every running tween and sequence with this identity (members of a
    // sequence answer to their sequence's identity). With `complete` each
    // first jumps to its end values and runs its completion callbacks.
    // Tweens started by those callbacks are not affected. Returns how many.
    int Kill(const void* id, bool complete = false);
    void KillAll(bool complete = false);
    bool IsTweening(const void* id) const;
    // Running tweens and sequences, not counting sequence members.
    size_t ActiveCount() const;

    void Update() override;

private:
    friend class TweenHandle;
    friend class Tween;
    friend class engine::Sequence;

    static constexpr uint32_t kNone = UINT32_MAX;

    template <class T>
    using SetArg = std::conditional_t<std::is_same_v<T, float>, float, const T&>;
    template <class T>
    struct Track {
        std::function<void(SetArg<T>)> set;
        T from{};
        T to{};
        std::function<T()> get;
    };
    struct Call {
        std::function<void()> fn;
    };
    using Value = std::variant<std::monostate, Track<float>, Track<glm::vec2>, Track<glm::vec3>,
                               Track<glm::vec4>, Call>;
    struct Member {
        double start;
        uint32_t node;
    };
    struct Node {
        enum class State : uint8_t { Free, Live, Done };
        uint32_t generation = 1;  // bumped whenever it stops, so old handles miss
        State state = State::Free;
        bool isSequence = false;
        bool started = false;  // delay over, start values read
        bool unscaled = false;
        Ease ease = Ease::Linear;
        uint32_t parent = kNone;
        int64_t createdFrame = 0;
        double delay = 0.0;
        double duration = 0.0;  // of a sequence: its timeline
        double position = 0.0;  // seconds since it was first updated, delay included
        Value value;
        std::vector<ObjectId> links;
        std::shared_ptr<const AnimationCurve> curve;
        std::function<void()> onUpdate;
        // Not read on every frame.
        const void* id = nullptr;
        double lastStart = 0.0;  // sequences: start of the step added last
        std::function<void()> onComplete;
        std::vector<Member> members;  // sequences: by start time, then order added
    };
    // Nodes in fixed blocks: indexing stays cheap and references stay valid
    // while callbacks add tweens.
    class NodeStore {
    public:
        size_t size() const { return size_; }
        Node& operator[](size_t i) { return blocks_[i / kBlock][i % kBlock]; }
        const Node& operator[](size_t i) const { return blocks_[i / kBlock][i % kBlock]; }
        void emplace_back() {
            if (size_ % kBlock == 0) blocks_.push_back(std::make_unique<Node[]>(kBlock));
            ++size_;
        }

    private:
        static constexpr size_t kBlock = 64;
        std::vector<std::unique_ptr<Node[]>> blocks_;
        size_t size_ = 0;
    };
    // Whether the root whose update is in progress is still running after a
    // user callback.
    struct Guard {
        const Node& root;
        uint32_t generation;
        bool Alive() const { return root.generation == generation; }
    };
    enum class Placement { Append, Join, Insert };

    template <class T>
    Tween MakeTrack(std::function<T()> get, std::function<void(SetArg<T>)> set, const T& end,
                    float duration);
    uint32_t Allocate(double duration);
    Node* Resolve(const TweenHandle& handle);
    const Node* Resolve(const TweenHandle& handle) const;
    uint32_t RootOf(uint32_t index) const;
    // The sequence's node if steps may still be added, null if it is inactive.
    Node* Open(const engine::Sequence& sequence);
    void Place(const engine::Sequence& sequence, const TweenHandle& tween, Placement how,
               float seconds);
    bool LinksAlive(const Node& node) const;

    bool Seek(uint32_t index, double position, const Guard& guard);
    bool SeekMembers(uint32_t index, double local, const Guard& guard);
    void ReadStart(Node& node);
    void Apply(Node& node, float progress);
    void RunOnUpdate(Node& node, const Guard& guard);
    void MarkDone(uint32_t index);
    void RunCompletion(Node& node);
    void Complete(uint32_t index);
    void Retire(uint32_t index);
    void Stop(uint32_t index, bool complete);
    void Release(uint32_t index);

    Engine& engine_;
    NodeStore nodes_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> running_;   // top-level nodes in the order they were made
    std::vector<uint32_t> finished_;  // stopped roots, released after the update
    bool stale_ = false;              // running_ holds entries that no longer run
};

// The running engine's tween manager, for one-line tweens in game code.
inline TweenManager& Tweens() {
    return Engine::Current().Get<TweenManager>();
}

}  // namespace engine
