#pragma once
// The one geolocation request of a run, awaitable: the parsed answer, or the
// failure (as an exception) that every later wait sees too.
#include <memory>

#include "engine/async/Task.h"
#include "services/geo/IGeoData.h"

namespace QuillonCommon::Geo {

class IGeoDataAsyncHandler {
public:
    virtual ~IGeoDataAsyncHandler() = default;
    virtual engine::Task<std::shared_ptr<const IGeoData>> RequestGeoDataAsync() = 0;
};

}  // namespace QuillonCommon::Geo
