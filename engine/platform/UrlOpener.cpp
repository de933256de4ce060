/*
 * Lets libcurl's URL parser judge an address before SDL sees it. Open passes the text to
 * WebAddress, which checks scheme and host and returns the address as the parser writes it; that
 * result, not the caller's text, is opened and remembered.
 */
#include "engine/platform/UrlOpener.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_misc.h>
#include <curl/curl.h>

#include <memory>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct TextDeleter {
    void operator()(char* text) const { curl_free(text); }
};

// A part the URL lacks gives nullopt. The text libcurl allocates is copied, then released through
// curl_free.
std::optional<std::string> Part(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK) return std::nullopt;
    std::unique_ptr<char, TextDeleter> owned(text);
    return std::string(text);
}

}  // namespace

std::optional<std::string> UrlOpener::WebAddress(std::string_view url) {
    // c_str() would end at an embedded NUL, so libcurl would judge only the part before it.
    if (url.find('\0') != url.npos) return std::nullopt;
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed) return std::nullopt;
    // Without a guessing flag a scheme is required; spaces and control characters are refused.
    if (curl_url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK) {
        return std::nullopt;
    }
    const std::optional<std::string> scheme = Part(parsed.get(), CURLUPART_SCHEME);
    if (!scheme || (*scheme != "http" && *scheme != "https")) return std::nullopt;
    const std::optional<std::string> host = Part(parsed.get(), CURLUPART_HOST);
    if (!host || host->empty()) return std::nullopt;
    return Part(parsed.get(), CURLUPART_URL);
}

bool UrlOpener::Open(std::string_view url) {
    const std::optional<std::string> address = WebAddress(url);
    if (!address) {
        Log::Error("Not opening {:?}: only http and https addresses are opened", url);
        return false;
    }
    // Record mode stops at the first operand and never calls SDL. A failed open returns before
    // lastOpened_ changes, so the previous address stays.
    if (mode_ == Mode::System && SDL_OpenURL(address->c_str()) != 0) {
        Log::Error("Could not open {}: {}", *address, SDL_GetError());
        return false;
    }
    lastOpened_ = *address;
    return true;
}

}  // namespace engine
