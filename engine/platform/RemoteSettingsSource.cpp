/*
 * Serves settings from values_, which is filled from two places: the kept file at construction and
 * each accepted answer later. Fetch starts a detached task that waits for the HTTP answer and
 * passes it to Accept, provided the source still exists. Accept filters the answer, writes it to
 * the kept file together with its address, and replaces values_ before raising OnUpdated. The
 * getters read only values_ and never wait for the network.
 */
#include "engine/platform/RemoteSettingsSource.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/async/Task.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFile.h"

namespace engine {
namespace {

using json = nlohmann::json;

// The members a getter can read; nested values and nulls have no field to fill.
json ScalarMembers(const json& object, std::string_view from) {
    json kept = json::object();
    for (const auto& [key, value] : object.items()) {
        if (value.is_string() || value.is_number() || value.is_boolean()) {
            kept[key] = value;
        } else {
            // A bad member costs only itself: {"a": 1, "b": [2]} keeps a and logs b.
            Log::Error("Remote setting {:?} from {} ignored: not a text, number or boolean", key,
                       from);
        }
    }
    return kept;
}

}  // namespace

RemoteSettingsSource::RemoteSettingsSource(std::filesystem::path dataFolder, std::string url,
                                           HttpClient http)
    : dataFolder_(std::move(dataFolder)),
      url_(std::move(url)),
      http_(std::move(http)),
      self_(std::make_shared<RemoteSettingsSource*>(this)) {
    if (!url_.empty()) LoadCache();
}

// Destroying self_ drops the lasting strong reference, so the weak pointer held by a pending fetch
// no longer locks.
RemoteSettingsSource::~RemoteSettingsSource() = default;

void RemoteSettingsSource::LoadCache() {
    std::string error;
    const std::optional<std::string> text = DataFile::Read(CachePath(), kMaxCacheBytes, error);
    if (!text) {
        if (!error.empty()) {
            Log::Error("Kept remote settings {} unreadable ({})", CachePath().string(), error);
        }
        return;
    }
    const json kept = json::parse(*text, nullptr, /*allow_exceptions=*/false);
    // When the text did not parse or is not an object, both iterators become end(), so the single
    // test below covers that case as well as a missing or mistyped member.
    const auto from = kept.is_object() ? kept.find("url") : kept.end();
    const auto values = kept.is_object() ? kept.find("values") : kept.end();
    if (from == kept.end() || !from->is_string() || values == kept.end() || !values->is_object()) {
        Log::Error("Kept remote settings {} ignored: not in the expected form",
                   CachePath().string());
        return;
    }
    // Values fetched from another address are not this address's values.
    if (*from != url_) return;
    // Filtered again on the way in, because the file may have been changed since Accept wrote it.
    values_ = ScalarMembers(*values, CachePath().string());
}

void RemoteSettingsSource::Fetch() {
    if (url_.empty()) return;
    FetchInto(self_, http_, url_).Forget();
}

// The parameters are taken by value so that they live in the coroutine's own frame; references
// into the source could dangle during the wait.
Task<> RemoteSettingsSource::FetchInto(std::weak_ptr<RemoteSettingsSource*> source, HttpClient http,
                                       std::string url) {
    Task<HttpResponse> request = http.Get(std::move(url));
    const HttpResponse response = co_await std::move(request);
    // Asked only after the wait, since the source may go while the request runs. The lock keeps
    // the shared pointer cell alive, not the source itself.
    if (const auto alive = source.lock()) (*alive)->Accept(response);
}

void RemoteSettingsSource::Accept(const HttpResponse& response) {
    if (!response.error.empty()) {
        Log::Error("Remote settings not fetched from {}: {}", url_, response.error);
        return;
    }
    if (response.status != 200) {
        Log::Error("Remote settings not fetched from {}: status {} {}", url_, response.status,
                   response.reason);
        return;
    }
    const json answer = json::parse(response.body, nullptr, /*allow_exceptions=*/false);
    if (!answer.is_object()) {
        Log::Error("Remote settings answer from {} ignored: not a JSON object", url_);
        return;
    }
    json values = ScalarMembers(answer, url_);
    // The address is stored beside the values so that LoadCache can tell whether the copy belongs
    // to its own url_.
    const std::string kept = json{{"url", url_}, {"values", values}}.dump(2);
    // The next start would ignore so long a copy and serve none of it.
    if (kept.size() > kMaxCacheBytes) {
        Log::Error(
            "Remote settings answer from {} ignored: too large to keep ({} bytes, at most {})",
            url_, kept.size(), kMaxCacheBytes);
        return;
    }
    // Written before the comparison, so the file is renewed even when the values are unchanged. A
    // failed write does not stop the new values from being served in this run.
    AtomicFile::Write(CachePath(), kept);  // logs its own failure
    if (values == values_) return;
    // The whole object is replaced, so a key absent from the new answer is gone. This comes before
    // OnUpdated so that its handlers read the new values.
    values_ = std::move(values);
    Log::Info("Remote settings updated from {}", url_);
    OnUpdated();
}

// The pointer leads into values_ and must not be held across an Accept, which may replace the
// object.
const nlohmann::json* RemoteSettingsSource::Find(std::string_view key) const {
    const auto it = values_.find(std::string(key));
    return it == values_.end() ? nullptr : &*it;
}

void RemoteSettingsSource::LogWrongType(std::string_view key, std::string_view expected) const {
    Log::Error("Remote setting {:?} is not {}; the default is used", key, expected);
}

bool RemoteSettingsSource::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

std::string RemoteSettingsSource::GetString(std::string_view key,
                                            std::string_view defaultValue) const {
    const json* v = Find(key);
    if (v && v->is_string()) return v->get<std::string>();
    // An absent key gives the default silently; only a present value of another type is logged.
    if (v) LogWrongType(key, "a text");
    return std::string(defaultValue);
}

int RemoteSettingsSource::GetInt(std::string_view key, int defaultValue) const {
    const json* v = Find(key);
    if (!v) return defaultValue;
    if (v->is_number_unsigned() && v->get<uint64_t>() <= uint64_t{INT_MAX}) {
        return static_cast<int>(v->get<uint64_t>());
    }
    // is_number_integer is true for unsigned values too, so they are excluded here: 3000000000
    // fails the test above, skips this one and ends in the log, never read as signed.
    if (v->is_number_integer() && !v->is_number_unsigned()) {
        const auto i = v->get<int64_t>();
        if (i >= INT_MIN && i <= INT_MAX) return static_cast<int>(i);
    }
    LogWrongType(key, "a 32-bit integer");
    return defaultValue;
}

float RemoteSettingsSource::GetFloat(std::string_view key, float defaultValue) const {
    const json* v = Find(key);
    if (!v) return defaultValue;
    // Integers are welcome here, so 2 reads as 2.0f, whereas GetInt refuses 2.0.
    if (v->is_number()) {
        const auto d = v->get<double>();
        if (std::abs(d) <= double{FLT_MAX}) return static_cast<float>(d);
    }
    LogWrongType(key, "a number within a float's range");
    return defaultValue;
}

bool RemoteSettingsSource::GetBool(std::string_view key, bool defaultValue) const {
    const json* v = Find(key);
    if (v && v->is_boolean()) return v->get<bool>();
    if (v) LogWrongType(key, "a boolean");
    return defaultValue;
}

}  // namespace engine
