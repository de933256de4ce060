// The HTTP client against servers the tests start on 127.0.0.1: answers of
// every kind, failures as values, the protocol, size and trust limits, and
// transfers that end early because their waiter or the engine went away.
#include "engine/platform/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Async.h"
#include "tests/engine/platform/LoopbackServers.h"

using namespace engine;
using namespace std::chrono_literals;
using testing_support::AwaitResponse;
using testing_support::LoopbackHttpServer;
using testing_support::LoopbackSocket;
using testing_support::StepUntil;

namespace {

// Room for a loaded machine where an answer is expected; a short wait for
// the peers that never answer.
HttpOptions Patient() {
    HttpOptions o;
    o.totalTimeout = 5s;
    return o;
}
HttpOptions Impatient() {
    HttpOptions o;
    o.totalTimeout = 300ms;
    return o;
}

// Each test gets its own server, engine and clients. Members are destroyed in reverse order, so
// the clients and the engine are gone before the server releases its hanging answers and joins its
// thread. Keep the server declared first.
class HttpClientTest : public ::testing::Test {
protected:
    // The server is already listening when these routes are added, so a test that needs more of
    // them must register them before its first request.
    HttpClientTest() {
        auto& r = server.routes();
        r.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        r.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        r.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
            // The explicit length of 12 keeps the leading zero byte, which would otherwise end the
            // string at once. The body then checks that nothing treats an answer as text.
            res.set_content(std::string("\0\xff{not json\x01", 12), "application/octet-stream");
        });
        // set_content announces the length up front, so a client can know the size before any body
        // arrives.
        r.Get("/sized/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
        });
        // Sends the same kind of body in chunks without announcing a length, so a client learns
        // the size only by counting. The number is parsed here and captured by value because the
        // provider runs after this handler has returned.
        r.Get("/streamed/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            const size_t total = std::stoul(req.matches[1]);
            res.set_chunked_content_provider("text/plain", [total](size_t, httplib::DataSink& s) {
                const std::string piece(100, 'y');
                // The last piece is cut to what remains: 1001 gives ten pieces of 100 and one of a
                // single byte. A failed write means the client has gone, and returning false ends
                // the answer.
                for (size_t sent = 0; sent < total; sent += piece.size()) {
                    if (!s.write(piece.data(), std::min(piece.size(), total - sent))) return false;
                }
                s.done();
                return true;
            });
        });
        r.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("X-Token") + ":" + req.body, "text/plain");
        });
    }

    // The target is copied into the handler, which outlives this call.
    void Redirect(const std::string& from, const std::string& to) {
        server.routes().Get(
            from, [to](const httplib::Request&, httplib::Response& res) { res.set_redirect(to); });
    }

    LoopbackHttpServer server;
    Engine engine;
    HttpClient http{Patient()};
    HttpClient impatient{Impatient()};
};

TEST_F(HttpClientTest, AnswersComeBackWithStatusTextAndBodyWhateverTheStatus) {
    struct Case {
        std::string path;
        long status;
        std::string reason;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"/hello", 200, "OK", "hello"},
        {"/missing", 404, "Not Found", "no such page"},
        {"/binary", 200, "OK", std::string("\0\xff{not json\x01", 12)},
        {"/nowhere", 404, "Not Found", ""},
    };
    // A 404 leaves the error empty: an answer that arrived is a success for the transfer, whatever
    // its status says.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const HttpResponse r = AwaitResponse(engine, http.Get(server.Url(c.path)));
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.reason, c.reason);
        EXPECT_EQ(r.body, c.body);
    }
}

TEST_F(HttpClientTest, PostSendsItsBodyAndHeaders) {
    const HttpResponse r =
        AwaitResponse(engine, http.Post(server.Url("/echo"), R"({"a":1})", {{"X-Token", "abc"}}));
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.body, R"(abc:{"a":1})");
}

// Covers failures before connecting, while waiting and in the middle of an answer. All must give a
// non-empty error, status 0 and no body, so callers can test the error alone.
TEST_F(HttpClientTest, FailuresAreValuesWithoutAnAnswer) {
    LoopbackSocket refusing(LoopbackSocket::Kind::Refusing);
    LoopbackSocket silent(LoopbackSocket::Kind::Silent);
    HttpRequest badMethod;
    badMethod.method = "DELETE";
    badMethod.url = server.Url("/hello");
    HttpRequest smuggledHeader;
    smuggledHeader.url = server.Url("/hello");
    // The value holds a line break that would start a second header on the wire, so the request
    // must fail instead of being sent.
    smuggledHeader.headers = {{"X-Token", "abc\r\nX-Admin: yes"}};

    struct Case {
        std::string what;
        Task<HttpResponse> task;
    };
    std::vector<Case> cases;
    cases.push_back({"refused port", http.Get(refusing.Url("http"))});
    cases.push_back({"peer that never answers", impatient.Get(silent.Url("http"))});
    // This peer does send a status line and seven bytes before it stalls. The checks below require
    // that neither reaches the caller.
    cases.push_back({"answer that never ends", impatient.Get(server.Url("/hang"))});
    cases.push_back({"not an address", http.Get("::not a url::")});
    cases.push_back({"method", http.Send(badMethod)});
    cases.push_back({"header with a line break", http.Send(smuggledHeader)});
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HttpResponse r = AwaitResponse(engine, std::move(c.task));
        EXPECT_NE(r.error, "");
        // AwaitResponse reports its own timeout through the same field, so that text has to be
        // excluded or a task that never finishes would pass.
        EXPECT_NE(r.error, "the test gave up waiting");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.body, "");
    }
}

TEST_F(HttpClientTest, FramesGoOnWhileARequestHangs) {
    int frames = 0;
    // The helper adds one to the counter for each engine step. Steps sleep at least 1 ms, so 300
    // ms leaves room for far more than ten; a request that blocked the main thread would leave
    // almost none.
    const HttpResponse r = AwaitResponse(engine, impatient.Get(server.Url("/hang")), &frames);
    EXPECT_NE(r.error, "");
    // The request took the whole total timeout; the main thread kept stepping throughout.
    EXPECT_GT(frames, 10);
}

// The cap is inclusive: 1000 bytes pass and 1001 fail. Each size is tried with and without an
// announced length, because a check of the header alone would miss the streamed bodies.
TEST_F(HttpClientTest, AnswersOverTheCapFailWhetherTheirLengthIsKnownOrNot) {
    HttpOptions capped = Patient();
    capped.maxBodyBytes = 1000;
    const HttpClient small(capped);
    struct Case {
        std::string path;
        bool fits;
    };
    const std::vector<Case> cases = {
        {"/sized/1000", true},     {"/sized/1001", false},     {"/streamed/1000", true},
        {"/streamed/1001", false}, {"/streamed/50000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const HttpResponse r = AwaitResponse(engine, small.Get(server.Url(c.path)));
        if (c.fits) {
            EXPECT_EQ(r.error, "");
            EXPECT_EQ(r.body.size(), 1000u);
        } else {
            EXPECT_EQ(r.error, "answer larger than 1000 bytes");
            // Bytes received before the cap was passed are dropped, so a caller cannot mistake a
            // cut-off body for a whole one.
            EXPECT_EQ(r.body, "");
        }
    }
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreSpokenForRequestsAndRedirects) {
    // Anything that connects here would have been spoken to in another protocol.
    LoopbackSocket other(LoopbackSocket::Kind::Silent);
    Redirect("/to-ftp", other.Url("ftp"));
    Redirect("/to-file", "file:///etc/hostname");
    Redirect("/to-hello", server.Url("/hello"));
    for (const std::string scheme : {"ftp", "gopher", "telnet", "dict", "smtp"}) {
        SCOPED_TRACE(scheme);
        const HttpResponse r = AwaitResponse(engine, http.Get(other.Url(scheme)));
        EXPECT_NE(r.error, "");
    }
    // A file address never reaches the socket, so the connection count below cannot speak for it;
    // the error has to.
    const HttpResponse file = AwaitResponse(engine, http.Get("file:///etc/hostname"));
    EXPECT_NE(file.error, "");
    for (const std::string path : {"/to-ftp", "/to-file"}) {
        SCOPED_TRACE(path);
        const HttpResponse r = AwaitResponse(engine, http.Get(server.Url(path)));
        EXPECT_NE(r.error, "");
        EXPECT_EQ(r.body, "");
    }
    // Covers the direct requests and the redirect to ftp together: each must be refused before a
    // connection is opened.
    EXPECT_EQ(other.connections(), 0);

    // Shows that redirects do work when the scheme is allowed, so the refusals above come from the
    // scheme.
    const HttpResponse followed = AwaitResponse(engine, http.Get(server.Url("/to-hello")));
    EXPECT_EQ(followed.error, "");
    EXPECT_EQ(followed.body, "hello");
}

TEST_F(HttpClientTest, LoopbackIsReachedDirectlyWhateverProxyTheEnvironmentNames) {
    // If the variable were obeyed, this socket would count a connection and the request would time
    // out. The variable belongs to the whole process, so it is removed before the checks and
    // cannot affect later tests.
    LoopbackSocket proxy(LoopbackSocket::Kind::Silent);
    ::setenv("http_proxy", proxy.Url("http").c_str(), 1);
    const HttpResponse r = AwaitResponse(engine, http.Get(server.Url("/hello")));
    ::unsetenv("http_proxy");
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.body, "hello");
    EXPECT_EQ(proxy.connections(), 0);
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyUpToTheLimit) {
    HttpOptions options = Patient();
    options.maxRedirects = 2;
    const HttpClient limited(options);
    Redirect("/hop1", server.Url("/hello"));
    Redirect("/hop2", server.Url("/hop1"));
    Redirect("/hop3", server.Url("/hop2"));
    // /hop2 needs two redirects, to /hop1 and then /hello, which is exactly the limit. /hop3 needs
    // a third and must fail without a body.
    EXPECT_EQ(AwaitResponse(engine, limited.Get(server.Url("/hop2"))).body, "hello");
    const HttpResponse tooMany = AwaitResponse(engine, limited.Get(server.Url("/hop3")));
    EXPECT_NE(tooMany.error, "");
    EXPECT_EQ(tooMany.body, "");
}

TEST(HttpClientTlsTest, CertificatesAndHostNamesAreChecked) {
    const std::string fixtures = CUPTOSS_TEST_FIXTURES;
    const std::string cert = fixtures + "/loopback-cert.pem";
    LoopbackHttpServer server(std::make_unique<httplib::SSLServer>(
        cert.c_str(), (fixtures + "/loopback-key.pem").c_str()));
    server.routes().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("hello over tls", "text/plain");
    });
    Engine engine;
    HttpOptions trusting = Patient();
    // The server's own certificate serves as the trusted root, which works because it is
    // self-signed.
    trusting.caFile = cert;

    // The fixture is a self-signed certificate made for these tests (valid to 2126); it names
    // 127.0.0.1 only and is trusted only when given.
    const std::string byAddress = server.Url("/hello", "https");
    // Reaches for the same port under a name the certificate does not carry, so trusting the
    // certificate is not enough by itself.
    const std::string byName = "https://localhost:" + std::to_string(server.port()) + "/hello";
    EXPECT_NE(AwaitResponse(engine, HttpClient(Patient()).Get(byAddress)).error, "");
    EXPECT_NE(AwaitResponse(engine, HttpClient(trusting).Get(byName)).error, "");
    const HttpResponse trusted = AwaitResponse(engine, HttpClient(trusting).Get(byAddress));
    EXPECT_EQ(trusted.error, "");
    EXPECT_EQ(trusted.body, "hello over tls");
}

// The client and the address are taken by value because the coroutine outlives the call that
// starts it. The flag is only pointed to, so the caller must keep it alive longer than the engine.
Task<> AwaitHang(HttpClient http, std::string url, bool* resumed) {
    co_await http.Get(std::move(url));
    *resumed = true;
}

HttpOptions NoTimeout() {
    HttpOptions o;
    o.totalTimeout = 1h;  // only an abort can end these transfers
    return o;
}

TEST(HttpClientShutdownTest, AWaiterThatGoesAbortsItsTransfer) {
    LoopbackHttpServer server;
    Engine engine;
    const HttpClient http(NoTimeout());
    GameObject& owner = engine.scenes().CreateScene("s").CreateObject("o");
    bool resumed = false;
    // Binding ties the waiting coroutine to the object's life; Forget lets it run without anyone
    // holding the task.
    AwaitHang(http, server.Url("/hang"), &resumed).BindTo(owner).Forget();
    AsyncSystem& async = engine.Get<AsyncSystem>();
    // A few frames let the transfer start and occupy a worker. Without the assertion that follows,
    // a count of zero later could mean it had never begun.
    engine.StepFrames(3, 1 / 60.f);
    ASSERT_EQ(async.WorkerCount(), 1u);
    engine.scenes().Destroy(owner);
    // The helper gives up long before the one-hour timeout, so the worker can become free in time
    // only if the transfer is aborted.
    EXPECT_TRUE(StepUntil(engine, [&] { return async.WorkerCount() == 0; }));
    EXPECT_FALSE(resumed);
}

TEST(HttpClientShutdownTest, TheEngineGoesWithTransfersInFlightAndNothingResumes) {
    LoopbackHttpServer server;
    LoopbackSocket silent(LoopbackSocket::Kind::Silent);
    bool resumed = false;
    {
        // The inner scope destroys the engine while the peers and the flag still exist. Two
        // coroutines and one callback are pending on a stalled answer and a silent peer. Waiting
        // for the transfers would take an hour, and any late resumption would set the flag.
        Engine engine;
        const HttpClient http(NoTimeout());
        AwaitHang(http, server.Url("/hang"), &resumed).Forget();
        AwaitHang(http, silent.Url("http"), &resumed).Forget();
        http.Get(server.Url("/hang")).Then([&](HttpResponse) { resumed = true; });
        engine.StepFrames(3, 1 / 60.f);
    }
    EXPECT_FALSE(resumed);
}

}  // namespace
