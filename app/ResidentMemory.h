#pragma once
// The process's resident memory right now, as the kernel counts it
// (/proc/self/statm); 0 where that cannot be read.
#include <cstdint>

namespace app {

int64_t ResidentKilobytes();

}  // namespace app
