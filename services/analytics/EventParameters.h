#pragma once
// An analytics event's parameters: text keys to numbers, booleans or texts,
// kept in the order they were first set. Events travel as a shared pointer
// to one dictionary, so every network and every buffer sees the same object
// (the pipeline adds its common parameters to the caller's own dictionary).
//
//   auto p = EventParameters::Make({{"placement", std::string("end_screen")}});
//   p->Set("session_id", 5);        // key assignment: replaces in place or appends
//   analytics.Track("session_start", p);
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "sdk/analytics/outbox/EventParams.h"

namespace Integration::Scripts::Analytics {

using ParameterValue = sdk::ParamValue;

class EventParameters {
public:
    EventParameters() = default;
    EventParameters(std::initializer_list<sdk::EventParam> entries);

    static std::shared_ptr<EventParameters> Make(
        std::initializer_list<sdk::EventParam> entries = {}) {
        return std::make_shared<EventParameters>(entries);
    }

    void Set(std::string_view key, ParameterValue value);
    const ParameterValue* Find(std::string_view key) const;

    // In the order the keys were first set; the stand-in SDKs take this form.
    const sdk::EventParams& Entries() const { return entries_; }
    size_t size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    sdk::EventParams entries_;
};

using SharedParameters = std::shared_ptr<EventParameters>;

}  // namespace Integration::Scripts::Analytics
