#include "services/analytics/EventFlusher.h"

#include "services/analytics/EventBuffer.h"
#include "services/analytics/IAnalyticsNetwork.h"

namespace Integration::Scripts::Analytics {

void EventFlusher::FlushEvents(EventBuffer& buffer, IAnalyticsNetwork& network) {
    // By index and up to the count at the start: a Track that buffers again
    // (its SDK gone unready meanwhile) appends behind, and those items stay.
    std::vector<HolderItem>& items = buffer.buffer_;
    const size_t count = items.size();
    for (size_t i = 0; i < count; ++i) {
        const HolderItem item = items[i];
        network.Track(item.EventName, item.Parameters);
    }
    items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(count));
}

}  // namespace Integration::Scripts::Analytics
