#pragma once
// Where the geolocation service is and how long to wait for it. The host is
// a build setting (CUPTOSS_GEO_HOST, scheme included); --geo-host replaces
// it, so tests point it at a loopback server.
#include <string>

#include "engine/platform/HttpClient.h"

namespace QuillonCommon::Geo {

struct GeolocationSettings {
    // An answer is two short texts and a few more members; a larger one is refused.
    static constexpr size_t kMaxAnswerBytes = 64 * 1024;

    static std::string DefaultHost();
    static engine::HttpOptions DefaultHttp() {
        engine::HttpOptions options;
        options.maxBodyBytes = kMaxAnswerBytes;
        return options;
    }

    std::string host = DefaultHost();
    engine::HttpOptions http = DefaultHttp();
};

}  // namespace QuillonCommon::Geo
