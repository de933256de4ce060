#pragma once
// The key-value preferences store: strings, integers and floats by key, kept
// as one JSON object in `prefs.json` in the data folder. Each value keeps its
// type on disk, so an integer reads back as an integer and a float as a float.
// Changes stay in memory until Save(), which replaces the file atomically.
//
// An unreadable or corrupt file is never overwritten: it is logged, moved
// aside as `prefs.json.corrupt` (or `.corrupt.1`, `.corrupt.2`... when that
// name is taken) and the store starts empty. So is anything in its place that
// is not a regular file (the link itself is moved, not its target), a file
// larger than kMaxFileBytes and JSON nested deeper than kMaxNesting.
// Main thread only.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Preferences {
public:
    static constexpr std::string_view kFileName = "prefs.json";
    // Far beyond what the game stores; a file past either limit is treated as corrupt.
    static constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;
    static constexpr int kMaxNesting = 128;

    // Loads `folder`/prefs.json; a missing file is an empty store.
    explicit Preferences(const std::filesystem::path& folder);
    // One store per file: two copies would overwrite each other's changes.
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // A getter gives its default when the key is absent or holds another type.
    void SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    int GetInt(std::string_view key, int defaultValue = 0) const;
    // NaN and infinities have no JSON form; they are refused with a logged error.
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;

    // The value under `key` whatever its type; null when absent.
    const nlohmann::json* Find(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every value to disk. False (logged) when that fails; the values
    // in memory stay, so a later Save can still succeed.
    bool Save();

    const std::filesystem::path& FilePath() const { return file_; }

private:
    void Load();
    bool MoveCorruptFileAside();

    std::filesystem::path file_;
    nlohmann::json values_ = nlohmann::json::object();
    // Set when an unreadable file could not be moved aside: saving would destroy it.
    bool unreadableFileInPlace_ = false;
};

}  // namespace engine
