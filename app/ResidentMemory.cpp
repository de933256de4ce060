/*
 * Converts the resident page count to kilobytes.
 */
#include "app/ResidentMemory.h"

#include <unistd.h>

#include <fstream>

namespace app {

int64_t ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t totalPages = 0, residentPages = 0;
    if (!(statm >> totalPages >> residentPages)) return 0;
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // With 4096-byte pages, 500 resident pages give 500 * 4 = 2000.
    return pageSize > 0 ? residentPages * (pageSize / 1024) : 0;
}

}  // namespace app
