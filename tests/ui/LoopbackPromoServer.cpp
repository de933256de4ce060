/*
 * Answers the banner's requests over loopback HTTP with a configuration the test can change, a
 * fixed geolocation reply and three videos made from one generated clip. The constructor loads the
 * clip into memory and then registers the routes, whose handlers read the shared state in Impl.
 * The test changes that state while requests may be running, so the text is guarded by a mutex and
 * the two numbers are atomic.
 */
#include "tests/ui/LoopbackPromoServer.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>

#include "tests/engine/platform/LoopbackServers.h"
#include "tests/support/TempFolder.h"
#include "tools/SampleVideo.h"

namespace testing_support {

struct LoopbackPromoServer::Impl {
    LoopbackHttpServer server;
    // Guards config alone.
    std::mutex mutex;
    std::string config;
    std::atomic<int> configStatus = 200;
    std::atomic<int> videoRequests = 0;
    std::string video;
};

LoopbackPromoServer::LoopbackPromoServer() : impl_(std::make_unique<Impl>()) {
    {
        // The folder lives only for this block: once the clip's bytes are in memory, the file is
        // no longer needed.
        TempFolder folder;
        const auto clip = folder.path() / "clip.mp4";
        // Write returns an error text, and an empty one means success.
        if (!Tools::SampleVideo::Write(clip, {}).empty())
            throw std::runtime_error("cannot write the sample video");
        std::ifstream in(clip, std::ios::binary);
        impl_->video.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The handlers keep this reference after the constructor returns. It stays valid because Impl
    // sits on the heap and does not move.
    Impl& s = *impl_;
    httplib::Server& routes = s.server.routes();
    routes.Get("/applications/28/config", [&s](const httplib::Request&, httplib::Response& res) {
        std::lock_guard lock(s.mutex);
        // The body goes out with any status, so a 503 still carries the configuration text.
        res.status = s.configStatus;
        res.set_content(s.config, "application/json");
    });
    routes.Get("/json/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"country":"","countryCode":""})", "application/json");
    });
    routes.Get("/videos/good.mp4", [&s](const httplib::Request&, httplib::Response& res) {
        // Only the playable video is counted; the broken ones leave VideoRequests unchanged.
        ++s.videoRequests;
        res.set_content(s.video, "video/mp4");
    });
    routes.Get("/videos/truncated.mp4", [&s](const httplib::Request&, httplib::Response& res) {
        res.set_content(s.video.substr(0, s.video.size() / 2), "video/mp4");
    });
    routes.Get("/videos/text.mp4", [](const httplib::Request&, httplib::Response& res) {
        // Labelled as a video on purpose, so only the content gives it away.
        res.set_content("{\"not\": \"a video\"}", "video/mp4");
    });
}

// Defined here because unique_ptr needs the complete Impl to delete it.
LoopbackPromoServer::~LoopbackPromoServer() = default;

std::string LoopbackPromoServer::Url(const std::string& path) const {
    return impl_->server.Url(path);
}

void LoopbackPromoServer::SetConfig(std::string text) {
    std::lock_guard lock(impl_->mutex);
    impl_->config = std::move(text);
}

void LoopbackPromoServer::SetConfigStatus(int status) {
    impl_->configStatus = status;
}

int LoopbackPromoServer::VideoRequests() const {
    return impl_->videoRequests;
}

}  // namespace testing_support
