/*
 * Runs HTTP GET and POST requests with libcurl on a worker, so the calling thread does not block.
 * Get and Post fill in a request, Send moves it into a job together with a copy of the options,
 * and Exchange carries out the whole transfer there. Callbacks collect the body and status text
 * into a local record that becomes the response. Problems come back as a response with its error
 * set rather than as exceptions. The constructor prepares libcurl and the proxy exceptions once,
 * before a request can be sent.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string_view>
#include <utility>

#include "engine/async/Worker.h"

namespace engine {
namespace {

// Applied to the first address and to redirects alike, so a server cannot redirect a request to
// another scheme such as file.
constexpr const char* kProtocols = "http,https";

// Hosts reached without a proxy: the user's no_proxy list plus loopback,
// which a proxy could only send somewhere else. Read once, on the main thread.
const std::string& NoProxyHosts() {
    static const std::string hosts = [] {
        std::string list = "localhost,127.0.0.1,::1";
        for (const char* name : {"no_proxy", "NO_PROXY"}) {
            if (const char* user = std::getenv(name); user && *user) {
                list += ",";
                list += user;
                break;
            }
        }
        return list;
    }();
    return hosts;
}

// What the two libcurl callbacks share with Exchange, reached through their user pointer; it must
// outlive the transfer.
struct Received {
    std::string body;
    std::string reason;
    size_t maxBytes = 0;
    bool tooLarge = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& r = *static_cast<Received*>(user);
    const size_t n = size * count;
    // Tested before appending, so body stays within the limit: with a limit of 10 and 8 bytes
    // held, a chunk of 4 is refused whole. The flag is needed because libcurl reports the abort
    // only as a general write error.
    if (r.body.size() + n > r.maxBytes) {
        r.tooLarge = true;
        return 0;  // aborts the transfer
    }
    r.body.append(data, n);
    return n;
}

// Keeps the text of the last status line: each redirect brings a new one.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& r = *static_cast<Received*>(user);
    const size_t n = size * count;
    std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {
        r.reason.clear();
        // In "HTTP/1.1 404 Not Found" the first space ends the version and the second ends the
        // code, leaving "Not Found". A status line without a second space leaves the reason empty.
        const size_t afterVersion = line.find(' ');
        const size_t afterCode =
            afterVersion == line.npos ? line.npos : line.find(' ', afterVersion + 1);
        if (afterCode != line.npos) {
            std::string_view text = line.substr(afterCode + 1);
            while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) {
                text.remove_suffix(1);
            }
            r.reason = text;
        }
    }
    return n;
}

HttpResponse Failure(std::string error) {
    HttpResponse r;
    r.error = std::move(error);
    return r;
}

struct EasyDeleter {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
struct MultiDeleter {
    void operator()(CURLM* h) const { curl_multi_cleanup(h); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// The blocking exchange, on the worker. The multi interface lets a stop
// request wake the wait at once instead of at the next progress tick.
HttpResponse Exchange(const HttpRequest& request, const HttpOptions& options,
                      std::stop_token stop) {
    const bool post = request.method == "POST";
    if (!post && request.method != "GET") return Failure("unsupported method " + request.method);

    std::unique_ptr<curl_slist, ListDeleter> headers;
    for (const HttpHeader& h : request.headers) {
        // A line break (or a NUL) would let a value smuggle in headers of its own.
        if ((h.name + h.value).find_first_of("\r\n", 0, 3) != std::string::npos) {
            return Failure("header " + h.name + " holds a line break");
        }
        const std::string line = h.name + ": " + h.value;
        curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
        // A failed append leaves the old list intact and still owned by headers, so it is freed on
        // return.
        if (!grown) return Failure("could not build the request headers");
        // The grown list contains the old one, so ownership is given up first; a bare reset would
        // free nodes that are still in use.
        headers.release();
        headers.reset(grown);
    }

    Received received;
    received.maxBytes = options.maxBodyBytes;
    char errorText[CURL_ERROR_SIZE] = "";
    // Made after what they point to, so they go first.
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi) return Failure("could not start an HTTP transfer");

    CURL* h = easy.get();
    curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirects));
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(options.connectTimeout.count()));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
    // Lets libcurl refuse a body whose announced length is too large; OnBody covers those that
    // announce none.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, options.caFile.c_str());
    curl_easy_setopt(h, CURLOPT_NOPROXY, NoProxyHosts().c_str());
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);  // signals cannot reach the right thread
    // libcurl writes its detailed message here, so the array has to live as long as the handle.
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &received);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &received);
    if (headers) curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    if (post) {
        // The explicit size lets a body with NUL bytes go out whole. libcurl does not copy the
        // data set below, so request must stay unchanged until the transfer ends.
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
    }

    if (curl_multi_add_handle(multi.get(), h) != CURLM_OK) {
        return Failure("could not start an HTTP transfer");
    }
    // libcurl wants the easy handle taken out of the multi handle before either is cleaned up.
    // Being declared after both, this runs before their deleters on each return.
    struct Detach {
        CURLM* multi;
        CURL* easy;
        ~Detach() { curl_multi_remove_handle(multi, easy); }
    } detach{multi.get(), h};
    // curl_multi_wakeup is the multi call that may come from another thread. Declared last, the
    // callback is removed first, and its destructor waits for a call in progress, so multi cannot
    // be freed under it. If a stop was requested earlier, it runs right here.
    std::stop_callback wake(stop, [m = multi.get()] { curl_multi_wakeup(m); });

    CURLcode result = CURLE_OK;
    for (;;) {
        int running = 0;
        const CURLMcode mc = curl_multi_perform(multi.get(), &running);
        if (mc != CURLM_OK) return Failure(curl_multi_strerror(mc));
        if (running == 0) {
            int queued = 0;
            // A transfer's own result arrives only as a message; the code from curl_multi_perform
            // speaks for the multi handle alone.
            CURLMsg* msg = curl_multi_info_read(multi.get(), &queued);
            result = msg && msg->msg == CURLMSG_DONE ? msg->data.result : CURLE_OK;
            break;
        }
        // Saves a wait when the stop came during the perform step; the same test after the poll
        // saves another round of transfer work.
        if (stop.stop_requested()) return Failure("request aborted");
        // The wait ends on socket activity, a timeout of the transfer or a stop request.
        curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr);
        if (stop.stop_requested()) return Failure("request aborted");
    }

    // Comes before the general check so that both ways of hitting the limit give the same message,
    // instead of libcurl's write error.
    if (received.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        return Failure("answer larger than " + std::to_string(options.maxBodyBytes) + " bytes");
    }
    if (result != CURLE_OK) {
        // libcurl may leave the buffer empty, in which case its generic text for the code is used.
        return Failure(errorText[0] ? std::string(errorText) : curl_easy_strerror(result));
    }
    HttpResponse response;
    // An answer such as 404 is a completed exchange: it arrives with its status and body and no
    // error, so callers must look at the status themselves.
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
    response.reason = std::move(received.reason);
    response.body = std::move(received.body);
    return response;
}

}  // namespace

HttpClient::HttpClient(HttpOptions options) : options_(std::move(options)) {
    // Once per process, on the main thread, before any worker uses libcurl.
    static std::once_flag once;
    // The proxy list is filled here too, so that getenv runs now and workers later read only the
    // finished string.
    std::call_once(once, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        NoProxyHosts();
    });
}

Task<HttpResponse> HttpClient::Get(std::string url, std::vector<HttpHeader> headers) const {
    HttpRequest request;
    request.url = std::move(url);
    request.headers = std::move(headers);
    return Send(std::move(request));
}

Task<HttpResponse> HttpClient::Post(std::string url, std::string body,
                                    std::vector<HttpHeader> headers) const {
    HttpRequest request;
    request.method = "POST";
    request.url = std::move(url);
    request.body = std::move(body);
    request.headers = std::move(headers);
    return Send(std::move(request));
}

Task<HttpResponse> HttpClient::Send(HttpRequest request) const {
    // The job owns its request and options and does not capture this, so the client may be
    // destroyed while the transfer runs.
    auto job = [request = std::move(request), options = options_](std::stop_token stop) {
        try {
            return Exchange(request, options, std::move(stop));
        } catch (const std::exception& e) {
            // Turns an exception such as a failed allocation into an ordinary failed response, so
            // callers have one form of error to handle.
            return Failure(e.what());
        }
    };
    return RunOnWorker(std::move(job));
}

}  // namespace engine
