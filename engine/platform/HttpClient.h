#pragma once
// HTTP and HTTPS requests as awaitable tasks. The exchange runs on a worker
// thread (libcurl); the awaiting task resumes on the main thread with the
// answer, so a slow or hung server never holds up a frame.
//
//   HttpClient http;
//   HttpResponse r = co_await http.Get(url);
//   if (!r.error.empty()) Log::Error("{}", r.error);       // no answer at all
//   else if (r.status == 200) Use(r.body);
//
// Only http and https are spoken, for the request and for every redirect;
// certificates and host names are checked; the answer is capped in size.
// Failures are values: a request never throws at its awaiter (only the
// engine's own cancellation, when the awaiting task's owner goes). When the
// engine shuts down, transfers still running are aborted and their tasks
// never resume.
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/async/Task.h"

namespace engine {

struct HttpHeader {
    std::string name;
    std::string value;
};

struct HttpRequest {
    std::string method = "GET";  // "GET" or "POST"
    std::string url;
    std::vector<HttpHeader> headers;
    std::string body;  // sent with POST
};

// Either an answer (error empty, any status) or a failure (error set, the rest empty).
struct HttpResponse {
    long status = 0;
    std::string reason;  // the status line's text ("Not Found"); HTTP/2 has none
    std::string body;
    std::string error;
};

struct HttpOptions {
    std::chrono::milliseconds connectTimeout{3000};
    std::chrono::milliseconds totalTimeout{10000};
    int maxRedirects = 3;
    size_t maxBodyBytes = 1024 * 1024;  // a longer answer is a failure, its transfer aborted
    std::string caFile;                 // trusted certificates; empty: the system's
};

class HttpClient {
public:
    explicit HttpClient(HttpOptions options = {});

    Task<HttpResponse> Get(std::string url, std::vector<HttpHeader> headers = {}) const;
    Task<HttpResponse> Post(std::string url, std::string body,
                            std::vector<HttpHeader> headers = {}) const;
    Task<HttpResponse> Send(HttpRequest request) const;

    const HttpOptions& options() const { return options_; }

private:
    HttpOptions options_;
};

}  // namespace engine
