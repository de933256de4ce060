#pragma once
// The common library's own analytics face, smaller than the game's: its
// modules (cross-promotion) report through it. ExampleInstaller binds the
// only implementation, a stand-in that logs what it is given.
#include <string_view>

#include "services/analytics/EventParameters.h"

namespace QuillonCommon::Analytics {

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void Init() = 0;
    virtual void Track(std::string_view eventName,
                       const Integration::Scripts::Analytics::SharedParameters& parameters) = 0;
    virtual void OnApplicationPause(bool pauseStatus) = 0;
};

}  // namespace QuillonCommon::Analytics
