#pragma once
// The components that get one kind of per-frame call. Removal leaves a hole
// that is compacted before the next pass, so components may enable, disable or
// destroy each other while the list is being walked.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class TickList {
public:
    explicit TickList(int slot) : slot_(slot) {}
    void Add(Component& c);
    void Remove(Component& c);
    // Calls fn for every component in the list when the pass began.
    template <class Fn>
    void ForEach(Fn&& fn) {
        if (walking_ == 0 && holes_ > 0) Compact();
        ++walking_;
        const size_t n = items_.size();
        for (size_t i = 0; i < n; ++i)
            if (Component* c = items_[i]) fn(*c);
        --walking_;
    }
    size_t Size() const { return items_.size() - holes_; }

private:
    void Compact();
    int slot_;
    int walking_ = 0;
    size_t holes_ = 0;
    std::vector<Component*> items_;
};

}  // namespace engine
