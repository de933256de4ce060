#pragma once
// Settings values that a server can change without a new build: a JSON
// object of key/value pairs fetched from one address. The last good answer
// is kept in the data folder and served from the start of the next run,
// before the new fetch returns; OnUpdated is raised on the main thread when
// a fetched answer brings values that differ from those served.
//
// An answer that is not a JSON object, or too large to keep, is ignored
// (logged) and the kept copy stays. Members whose value is not a text, number
// or boolean are dropped (logged). A getter whose key holds another type gives
// its default (logged). Without an address there are no remote values at all:
// nothing is read, fetched or written. Main thread only.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/events/Event.h"
#include "engine/platform/HttpClient.h"

namespace engine {

class RemoteSettingsSource {
public:
    static constexpr std::string_view kCacheFileName = "remote-settings.json";
    // Beyond any settings object; a longer kept copy is ignored as damaged.
    static constexpr size_t kMaxCacheBytes = 1024 * 1024;

    // Serves the copy kept in `dataFolder` at once when it came from `url`.
    RemoteSettingsSource(std::filesystem::path dataFolder, std::string url,
                         HttpClient http = HttpClient());
    ~RemoteSettingsSource();
    RemoteSettingsSource(const RemoteSettingsSource&) = delete;
    RemoteSettingsSource& operator=(const RemoteSettingsSource&) = delete;

    // Starts a fetch; its answer is applied in a later frame. Does nothing
    // without an address. A source destroyed first leaves the answer unread.
    void Fetch();
    // Applies one fetched answer, as a fetch does when it returns: a failed
    // fetch or an answer that is refused is logged and changes nothing; an
    // object's values are kept and served.
    void Accept(const HttpResponse& response);

    bool HasKey(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;

    Event<> OnUpdated;

    const std::string& url() const { return url_; }
    std::filesystem::path CachePath() const { return dataFolder_ / kCacheFileName; }

private:
    // Static, so a fetch outliving its source never touches it.
    static Task<> FetchInto(std::weak_ptr<RemoteSettingsSource*> source, HttpClient http,
                            std::string url);
    void LoadCache();
    const nlohmann::json* Find(std::string_view key) const;
    void LogWrongType(std::string_view key, std::string_view expected) const;

    std::filesystem::path dataFolder_;
    std::string url_;
    HttpClient http_;
    nlohmann::json values_ = nlohmann::json::object();
    // What a fetch still in flight asks before it touches the source.
    std::shared_ptr<RemoteSettingsSource*> self_;
};

}  // namespace engine
