#pragma once
// The error a container throws for a programming mistake in the composition:
// a missing or ambiguous binding, a cycle, a lifetime mismatch, a misuse.
#include <stdexcept>

namespace engine::di {

class CompositionError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace engine::di
