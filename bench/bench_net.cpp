// A frame of the engine while an HTTP request hangs, against the same frame
// without one: the exchange waits on a worker thread, so the main thread
// should pay nothing for it. The hung peer is a loopback socket that accepts
// connections (through its backlog) and never answers.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/async/Async.h"
#include "engine/platform/HttpClient.h"

using namespace engine;

namespace {

// Some per-frame work, so the frame is a frame and not only the loop's overhead.
Task<> EveryFrame(int64_t* ticks) {
    for (;;) {
        ++*ticks;
        co_await NextFrame();
    }
}

class SilentPeer {
public:
    SilentPeer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
            ::listen(fd_, 8) != 0) {
            throw std::runtime_error("no loopback socket");
        }
        url_ = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
    }
    ~SilentPeer() { ::close(fd_); }
    const std::string& url() const { return url_; }

private:
    int fd_ = -1;
    std::string url_;
};

void RunFrames(benchmark::State& state, bool hangingRequest) {
    SilentPeer peer;
    Engine engine;
    int64_t ticks = 0;
    for (int i = 0; i < 500; ++i) EveryFrame(&ticks).Forget();
    HttpOptions options;
    options.totalTimeout = std::chrono::hours(1);
    const HttpClient http(options);
    bool answered = false;
    if (hangingRequest) {
        http.Get(peer.url()).Then([&](HttpResponse) { answered = true; });
        // Let the worker connect and send before the measured frames.
        for (int i = 0; i < 5; ++i) {
            engine.Step(1 / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    for (auto _ : state) engine.Step(1 / 60.f);
    if (answered) state.SkipWithError("the hung request ended");
    state.SetItemsProcessed(ticks);
}

void BM_FrameWithoutRequest(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_FrameWithoutRequest);

void BM_FrameWhileRequestHangs(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_FrameWhileRequestHangs);

}  // namespace

BENCHMARK_MAIN();
