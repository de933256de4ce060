#pragma once
// Sends a network's buffered events through its own Track, in order, then
// empties the buffer.
namespace Integration::Scripts::Analytics {

class EventBuffer;
class IAnalyticsNetwork;

class EventFlusher {
public:
    void FlushEvents(EventBuffer& buffer, IAnalyticsNetwork& network);
};

}  // namespace Integration::Scripts::Analytics
