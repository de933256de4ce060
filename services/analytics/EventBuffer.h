#pragma once
// The events a network holds while its SDK is not ready, in arrival order,
// each with the very dictionary it was tracked with (common parameters and
// tracking-time timestamp included). No size limit: it empties only when
// flushed into a ready SDK.
#include <string>
#include <string_view>
#include <vector>

#include "services/analytics/EventParameters.h"

namespace Integration::Scripts::Analytics {

struct HolderItem {
    std::string EventName;
    SharedParameters Parameters;
};

class EventBuffer {
public:
    void Add(std::string_view eventName, const SharedParameters& parameters) {
        buffer_.push_back({std::string(eventName), parameters});
    }
    void ClearBuffer() { buffer_.clear(); }
    const std::vector<HolderItem>& Buffer() const { return buffer_; }

private:
    friend class EventFlusher;
    std::vector<HolderItem> buffer_;
};

}  // namespace Integration::Scripts::Analytics
