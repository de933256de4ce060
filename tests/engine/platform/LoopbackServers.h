#pragma once
// Servers that the network tests start for themselves on 127.0.0.1 with a
// port the system picks, and a way to wait for an HTTP task by stepping the
// engine. Nothing here reaches any other address.
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/HttpClient.h"

namespace testing_support {

// An HTTP (or, given an SSLServer, HTTPS) server on its own thread. The
// route "/hang" sends the start of an answer and then nothing until the
// server goes, as a stalled peer does.
class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(
        std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : server_(std::move(server)) {
        server_->Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                sink.write("partial", 7);
                std::unique_lock lock(mutex_);
                released_.wait(lock, [this] { return closing_; });
                return false;
            });
        });
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("no loopback port for the test server");
        thread_ = std::thread([this] {
            server_->listen_after_bind();
            ended_ = true;
        });
        // A stop that comes before the loop runs is lost and the loop never ends: a test
        // that is over at once would hang in the destructor.
        while (!server_->is_running() && !ended_)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackHttpServer() {
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
        }
        released_.notify_all();
        server_->stop();
        thread_.join();
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    httplib::Server& routes() { return *server_; }
    int port() const { return port_; }
    std::string Url(const std::string& path, const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> ended_ = false;
    std::mutex mutex_;
    std::condition_variable released_;
    bool closing_ = false;
};

// A loopback socket in one of two states: bound but not listening, so a
// connection to it is refused at once, or listening (and counting who
// connects) but never answering.
class LoopbackSocket {
public:
    enum class Kind { Refusing, Silent };
    explicit LoopbackSocket(Kind kind) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
            throw std::runtime_error("no loopback socket for the test");
        }
        port_ = ntohs(addr.sin_port);
        if (kind == Kind::Silent) {
            if (::listen(fd_, 8) != 0) throw std::runtime_error("cannot listen on loopback");
            thread_ = std::thread([this] { AcceptAll(); });
        }
    }
    ~LoopbackSocket() {
        ::shutdown(fd_, SHUT_RDWR);  // wakes the accepting thread
        if (thread_.joinable()) thread_.join();
        for (int c : clients_) ::close(c);
        ::close(fd_);
    }
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    int port() const { return port_; }
    int connections() const { return connections_; }
    std::string Url(const std::string& scheme, const std::string& path = "/") const {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    void AcceptAll() {
        for (;;) {
            const int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) return;
            ++connections_;
            clients_.push_back(c);  // held open, unanswered
        }
    }

    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<int> connections_ = 0;
    std::vector<int> clients_;  // the accepting thread's until it is joined
};

// Steps `engine` until `done` holds, sleeping a little between frames so the
// workers get on; false when it did not happen within a generous bound.
template <class Done>
bool StepUntil(engine::Engine& engine, Done done, int* frames = nullptr) {
    for (int i = 0; i < 20000 && !done(); ++i) {
        engine.Step(1 / 60.f);
        if (frames) ++*frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

inline engine::HttpResponse AwaitResponse(engine::Engine& engine,
                                          engine::Task<engine::HttpResponse> task,
                                          int* frames = nullptr) {
    // Shared, so an answer that comes after the test gave up has somewhere to go.
    auto response = std::make_shared<std::optional<engine::HttpResponse>>();
    std::move(task).Then([response](engine::HttpResponse r) { *response = std::move(r); });
    if (!StepUntil(
            engine, [&] { return response->has_value(); }, frames)) {
        engine::HttpResponse none;
        none.error = "the test gave up waiting";
        return none;
    }
    return **response;
}

}  // namespace testing_support
