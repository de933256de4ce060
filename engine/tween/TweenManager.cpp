/*
 * Stores tweens, delayed calls and sequences as nodes in reusable slots and moves them through
 * time. Update walks running_ and seeks each due root; a sequence passes the time on to its
 * members, so a member is driven by its root alone. A finished or killed node is marked Done at
 * once, which outdates its handles, but its slot is freed at the end of Update. User callbacks may
 * create or kill tweens at almost any step, so the code checks a guard after them and keeps node
 * references that must survive growth of nodes_.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

// Frame times are sums of float deltas, so a mark missed by rounding alone
// (about a microsecond) counts as reached; otherwise 6 frames of 0.1 s would
// fall just short of 0.6 s.
bool Reached(double t, double mark) {
    // The tolerance is a fixed 1e-6 for marks up to 1 and grows in proportion beyond: a mark of
    // 100 allows 1e-4.
    return t >= mark - 1e-6 * std::max(1.0, std::abs(mark));
}

}  // namespace

TweenManager::TweenManager(Engine& engine) : engine_(engine) {}

TweenManager::~TweenManager() = default;

// The duration is checked before a slot is taken, so a throw leaves nothing behind; NaN is
// rejected too. A reused slot keeps the generation Release gave it.
uint32_t TweenManager::Allocate(double duration) {
    if (!(duration >= 0.0)) throw std::invalid_argument("Tween duration must be 0 or more");
    uint32_t index;
    if (free_.empty()) {
        index = static_cast<uint32_t>(nodes_.size());
        nodes_.emplace_back();
    } else {
        index = free_.back();
        free_.pop_back();
    }
    Node& n = nodes_[index];
    n.state = Node::State::Live;
    n.duration = duration;
    n.createdFrame = engine_.time().frameCount();
    running_.push_back(index);
    return index;
}

template <class T>
Tween TweenManager::MakeTrack(std::function<T()> get, std::function<void(SetArg<T>)> set,
                              const T& end, float duration) {
    // Tested before Allocate, or a throw would leave a live node without a track in running_.
    if (!get || !set) throw std::invalid_argument("Tween needs a getter and a setter");
    const uint32_t index = Allocate(duration);
    Node& n = nodes_[index];
    // The start value is a placeholder until ReadStart calls the getter.
    n.value = Track<T>{std::move(set), T{}, end, std::move(get)};
    return Tween(this, index, n.generation);
}

Tween TweenManager::To(std::function<float()> get, std::function<void(float)> set, float end,
                       float duration) {
    return MakeTrack<float>(std::move(get), std::move(set), end, duration);
}

Tween TweenManager::To(std::function<glm::vec2()> get, std::function<void(const glm::vec2&)> set,
                       const glm::vec2& end, float duration) {
    return MakeTrack<glm::vec2>(std::move(get), std::move(set), end, duration);
}

Tween TweenManager::To(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                       const glm::vec3& end, float duration) {
    return MakeTrack<glm::vec3>(std::move(get), std::move(set), end, duration);
}

Tween TweenManager::To(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                       const glm::vec4& end, float duration) {
    return MakeTrack<glm::vec4>(std::move(get), std::move(set), end, duration);
}

// The wait is the node's duration, not its delay, so SetDelay adds to it. The function runs from
// RunCompletion.
Tween TweenManager::Delay(float seconds, std::function<void()> fn) {
    const uint32_t index = Allocate(seconds);
    Node& n = nodes_[index];
    n.value = Call{std::move(fn)};
    return Tween(this, index, n.generation);
}

Sequence TweenManager::Sequence() {
    const uint32_t index = Allocate(0.0);
    Node& n = nodes_[index];
    n.isSequence = true;
    // Qualified because the plain name means this member function here.
    return engine::Sequence(this, index, n.generation);
}

int TweenManager::Kill(const void* id, bool complete) {
    if (!id) return 0;
    int stopped = 0;
    // Only the tweens there now: completion callbacks may start new ones.
    const size_t count = running_.size();
    // Stopping a tween leaves its entry in running_ until Update sweeps it, so indices hold while
    // callbacks run. The state is read afresh at each entry, which skips tweens an earlier
    // callback stopped.
    for (size_t k = 0; k < count; ++k) {
        const uint32_t index = running_[k];
        const Node& n = nodes_[index];
        if (n.state != Node::State::Live || n.parent != kNone || n.id != id) continue;
        ++stopped;
        Stop(index, complete);
    }
    return stopped;
}

void TweenManager::KillAll(bool complete) {
    const size_t count = running_.size();
    for (size_t k = 0; k < count; ++k) {
        const uint32_t index = running_[k];
        const Node& n = nodes_[index];
        if (n.state == Node::State::Live && n.parent == kNone) Stop(index, complete);
    }
}

bool TweenManager::IsTweening(const void* id) const {
    if (!id) return false;
    return std::any_of(running_.begin(), running_.end(), [&](uint32_t index) {
        const Node& n = nodes_[index];
        return n.state == Node::State::Live && n.parent == kNone && n.id == id;
    });
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(std::count_if(running_.begin(), running_.end(), [&](uint32_t i) {
        return nodes_[i].state == Node::State::Live && nodes_[i].parent == kNone;
    }));
}

void TweenManager::Update() {
    const Time& time = engine_.time();
    const int64_t frame = time.frameCount();
    const double scaled = time.deltaTime();
    const double unscaled = time.unscaledDeltaTime();
    // Tweens made during this pass are appended past `count` and wait for the next one.
    const size_t count = running_.size();
    for (size_t k = 0; k < count; ++k) {
        const uint32_t index = running_[k];
        Node& n = nodes_[index];
        if (n.state != Node::State::Live || n.parent != kNone || n.createdFrame >= frame) continue;
        if (!LinksAlive(n)) {
            Retire(index);
            continue;
        }
        const double dt = n.unscaled ? unscaled : scaled;
        // A tween that has not started is sought even with no time passing, so without a delay it
        // reads its start value, and a zero-length one finishes, while the time scale is 0.
        if (dt <= 0.0 && n.started) continue;
        Seek(index, n.position + dt, Guard{n, n.generation});
    }

    // Must come before Release: a freed slot still listed here could be reused, listed a second
    // time and stepped twice in a frame.
    if (stale_) {
        stale_ = false;
        std::erase_if(running_, [&](uint32_t index) {
            const Node& n = nodes_[index];
            return n.state != Node::State::Live || n.parent != kNone;
        });
    }
    // Released only now, when no callback of theirs can still be running.
    std::vector<uint32_t> finished;
    // Swapped out because destroying the stored functions may run destructors that stop other
    // tweens and append to finished_.
    finished.swap(finished_);
    for (uint32_t index : finished) Release(index);
}

TweenManager::Node* TweenManager::Resolve(const TweenHandle& handle) {
    return const_cast<Node*>(std::as_const(*this).Resolve(handle));
}

const TweenManager::Node* TweenManager::Resolve(const TweenHandle& handle) const {
    if (handle.manager_ != this || handle.index_ >= nodes_.size()) return nullptr;
    const Node& n = nodes_[handle.index_];
    return n.generation == handle.generation_ && n.state == Node::State::Live ? &n : nullptr;
}

uint32_t TweenManager::RootOf(uint32_t index) const {
    while (nodes_[index].parent != kNone) index = nodes_[index].parent;
    return index;
}

// Returns null for an inactive sequence and throws for a live one whose layout is already fixed.
TweenManager::Node* TweenManager::Open(const engine::Sequence& sequence) {
    Node* s = Resolve(sequence);
    if (!s) return nullptr;
    // Nested sequences are laid out when added, so they must be complete by then.
    if (s->parent != kNone)
        throw std::logic_error("Cannot add to a sequence inside another sequence");
    if (s->started || s->position > 0.0)
        throw std::logic_error("Cannot add to a sequence that has started");
    return s;
}

void TweenManager::Place(const engine::Sequence& sequence, const TweenHandle& tween, Placement how,
                         float seconds) {
    Node* s = Open(sequence);
    Node* m = Resolve(tween);
    if (!s || !m) return;
    if (m == s) throw std::logic_error("A sequence cannot contain itself");
    if (m->parent != kNone) throw std::logic_error("Tween is already in a sequence");
    if (m->started || m->position > 0.0)
        throw std::logic_error("Cannot add a tween that has started");

    // Appending a 0.5 s tween with a 0.1 s delay to a 0.3 s sequence starts it at 0.3 and makes
    // the length 0.9. A Join after it also starts at 0.3, before that delay.
    const double start = how == Placement::Append ? s->duration
                         : how == Placement::Join ? s->lastStart
                                                  : static_cast<double>(seconds);
    m->parent = sequence.index_;
    stale_ = true;  // no longer runs on its own
    // Update checks the links of roots alone, so the member's links move up to the sequence.
    s->links.insert(s->links.end(), m->links.begin(), m->links.end());
    m->links.clear();
    // SeekMembers stops at the first member not yet due, so members stay sorted by start.
    // upper_bound puts equal starts in the order they were added.
    const auto at = std::upper_bound(s->members.begin(), s->members.end(), start,
                                     [](double t, const Member& e) { return t < e.start; });
    s->members.insert(at, Member{start, tween.index_});
    s->lastStart = start;
    s->duration = std::max(s->duration, start + m->delay + m->duration);
}

// A node without links counts as alive.
bool TweenManager::LinksAlive(const Node& node) const {
    return std::all_of(node.links.begin(), node.links.end(),
                       [](ObjectId id) { return Object::Find(id) != nullptr; });
}

// Moves a node to a position measured from before its delay. The guard is the root's and is passed
// down unchanged, so a callback deep in a sequence that kills the root stops the whole pass.
// Returns true when the node ended here and the root was still alive before its completion ran.
bool TweenManager::Seek(uint32_t index, double position, const Guard& guard) {
    Node& n = nodes_[index];
    n.position = position;
    if (!Reached(position, n.delay)) return false;
    // Reached may accept a position slightly short of the delay, hence the clamp to 0.
    const double local = std::max(0.0, position - n.delay);
    if (!n.started) {
        // Set before the getter runs, so a completing Kill from inside it does not call the getter
        // again.
        n.started = true;
        ReadStart(n);
        if (!guard.Alive()) return false;
    }
    bool end;
    if (n.isSequence) {
        end = SeekMembers(index, local, guard);
    } else {
        end = Reached(local, n.duration);
        // The end case also avoids 0 / 0 for a zero duration, which Reached reports as ended at
        // local time 0.
        Apply(n, end ? 1.0f : static_cast<float>(local / n.duration));
    }
    if (!guard.Alive()) return false;
    if (n.onUpdate) {
        RunOnUpdate(n, guard);
        if (!guard.Alive()) return false;
    }
    if (end) {
        // Done before the callbacks, so a Kill or IsTweening by id from inside them passes over
        // this tween.
        MarkDone(index);
        RunCompletion(n);
    }
    return end;
}

// A long frame runs every member it passes in start order, handing each the time since its own
// start: at local 1.0, a member starting at 0.3 is sought to 0.7.
bool TweenManager::SeekMembers(uint32_t index, double local, const Guard& guard) {
    const bool end = Reached(local, nodes_[index].duration);
    // Members cannot be added once the sequence runs, so indexing is stable.
    for (size_t k = 0; k < nodes_[index].members.size(); ++k) {
        const Member member = nodes_[index].members[k];
        const Node& m = nodes_[member.node];
        if (m.state != Node::State::Live) continue;
        if (!end && !Reached(local, member.start)) break;
        double position = local - member.start;
        // At the sequence's end every member ends, whatever rounding says.
        if (end) position = std::max(position, m.delay + m.duration);
        Seek(member.node, position, guard);
        if (!guard.Alive()) return false;
    }
    return end;
}

void TweenManager::ReadStart(Node& node) {
    std::visit(
        [](auto& v) {
            // Alternatives without a getter, such as Call, have no start value to read.
            if constexpr (requires { v.get; }) v.from = v.get();
        },
        node.value);
}

void TweenManager::Apply(Node& node, float progress) {
    if (node.isSequence || std::holds_alternative<Call>(node.value)) return;
    const float e = node.curve ? node.curve->Evaluate(progress) : EaseValue(node.ease, progress);
    std::visit(
        [e](auto& v) {
            // This form lands exactly on `to` at 1 and on `from` at 0.
            if constexpr (requires { v.set; }) v.set(v.from * (1.0f - e) + v.to * e);
        },
        node.value);
}

void TweenManager::RunOnUpdate(Node& node, const Guard& guard) {
    // Moved out while it runs, so a new OnUpdate set from inside cannot free it mid-call.
    std::function<void()> fn = std::move(node.onUpdate);
    node.onUpdate = nullptr;
    fn();
    // Put back unless the callback installed another or the root was stopped meanwhile.
    if (guard.Alive() && !node.onUpdate) node.onUpdate = std::move(fn);
}

void TweenManager::MarkDone(uint32_t index) {
    Node& n = nodes_[index];
    n.state = Node::State::Done;
    ++n.generation;
    // Members are not queued, because releasing their root releases them as well.
    if (n.parent == kNone) {
        finished_.push_back(index);
        stale_ = true;
    }
}

// Moving the functions out first makes them run at most once and keeps them valid while they run.
// A delayed call's own function comes before OnComplete.
void TweenManager::RunCompletion(Node& node) {
    if (auto* call = std::get_if<Call>(&node.value)) {
        std::function<void()> fn = std::move(call->fn);
        call->fn = nullptr;
        if (fn) fn();
    }
    std::function<void()> done = std::move(node.onComplete);
    node.onComplete = nullptr;
    if (done) done();
}

void TweenManager::Complete(uint32_t index) {
    Node& n = nodes_[index];
    // Done first, so a callback below that kills or queries by identity skips it.
    MarkDone(index);
    if (n.isSequence) {
        // Members already finished are skipped, so their callbacks do not run twice; the rest
        // complete in start order, nested sequences included.
        for (size_t k = 0; k < n.members.size(); ++k) {
            const uint32_t member = n.members[k].node;
            if (nodes_[member].state == Node::State::Live) Complete(member);
        }
    } else {
        // Killed before its first step, the track still needs a start value, since a curve that
        // does not end at 1 blends it into the result.
        if (!n.started) {
            n.started = true;
            ReadStart(n);
        }
        Apply(n, 1.0f);
    }
    RunCompletion(n);
}

// Ends a node and its members without calling setters or callbacks. It descends even when the node
// itself is already Done.
void TweenManager::Retire(uint32_t index) {
    Node& n = nodes_[index];
    if (n.state == Node::State::Live) MarkDone(index);
    for (const Member& member : n.members) Retire(member.node);
}

void TweenManager::Stop(uint32_t index, bool complete) {
    // A tween whose linked object is gone must not be touched, not even to complete it.
    if (complete && LinksAlive(nodes_[index]))
        Complete(index);
    else
        Retire(index);
}

void TweenManager::Release(uint32_t index) {
    Node& n = nodes_[index];
    for (const Member& member : n.members) Release(member.node);
    // MarkDone has already advanced the generation of a Done node; one still Live is advanced
    // here, so old handles do not match the slot's next tween.
    const uint32_t generation = n.generation + (n.state == Node::State::Live ? 1 : 0);
    n = Node{};
    n.generation = generation;
    free_.push_back(index);
}

}  // namespace engine
