#pragma once
// A cross-promotion server on 127.0.0.1 for the banner tests: the
// configuration (its text and status set by the test), the geolocation
// answer and three videos: good.mp4 (a generated clip), truncated.mp4 (its
// first half) and text.mp4 (not a video). Any other video path answers 404.
// The HTTP library stays in its own file: OpenSSL's headers declare a type
// named UI, which the game's UI namespace cannot share a file with.
#include <memory>
#include <string>

namespace testing_support {

class LoopbackPromoServer {
public:
    LoopbackPromoServer();
    ~LoopbackPromoServer();

    std::string Url(const std::string& path) const;
    void SetConfig(std::string text);
    void SetConfigStatus(int status);
    int VideoRequests() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace testing_support
