#include "engine/platform/Preferences.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/SmallFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Checks the text's nesting before it is parsed: a value nested deeper than
// the writer can recurse would crash every later save.
class NestingCheck {
public:
    using json = nlohmann::json;
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(json::number_integer_t) { return true; }
    bool number_unsigned(json::number_unsigned_t) { return true; }
    bool number_float(json::number_float_t, const json::string_t&) { return true; }
    bool string(json::string_t&) { return true; }
    bool binary(json::binary_t&) { return true; }
    bool start_object(std::size_t) { return Enter(); }
    bool key(json::string_t&) { return true; }
    bool end_object() { return Leave(); }
    bool start_array(std::size_t) { return Enter(); }
    bool end_array() { return Leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

    bool tooDeep = false;

private:
    bool Enter() {
        tooDeep = ++depth_ > Preferences::kMaxNesting;
        return !tooDeep;
    }
    bool Leave() {
        --depth_;
        return true;
    }
    int depth_ = 0;
};

}  // namespace

Preferences::Preferences(const fs::path& folder) : file_(folder / kFileName) {
    Load();
}

void Preferences::Load() {
    std::string error;
    const std::optional<std::string> text = ReadSmallFile(file_, kMaxFileBytes, error);
    if (!text && error.empty()) return;
    if (text) {
        NestingCheck nesting;
        nlohmann::json::sax_parse(*text, &nesting);
        nlohmann::json parsed;
        if (!nesting.tooDeep)
            parsed = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
        if (parsed.is_object()) {
            values_ = std::move(parsed);
            return;
        }
        if (nesting.tooDeep)
            error = "nested deeper than " + std::to_string(kMaxNesting) + " levels";
        else
            error = parsed.is_discarded() ? "not valid JSON" : "not a JSON object";
    }
    Log::Error("Preferences file {} is unreadable ({}); starting with empty preferences",
               file_.string(), error);
    unreadableFileInPlace_ = !MoveCorruptFileAside();
}

bool Preferences::MoveCorruptFileAside() {
    const std::string base = file_.string() + ".corrupt";
    for (int i = 0; i < 1000; ++i) {
        const fs::path aside = i == 0 ? fs::path(base) : fs::path(base + "." + std::to_string(i));
        std::error_code ec;
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        fs::rename(file_, aside, ec);
        if (!ec) {
            Log::Error("Kept the unreadable preferences file as {}", aside.string());
            return true;
        }
        Log::Error("Cannot move the unreadable preferences file {} aside: {}", file_.string(),
                   ec.message());
        return false;
    }
    Log::Error("Cannot move the unreadable preferences file {} aside: too many kept copies",
               file_.string());
    return false;
}

const nlohmann::json* Preferences::Find(std::string_view key) const {
    const auto it = values_.find(std::string(key));
    return it == values_.end() ? nullptr : &*it;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = std::string(value);
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const nlohmann::json* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) {
    values_[std::string(key)] = int64_t{value};
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    const nlohmann::json* v = Find(key);
    if (!v || !v->is_number_integer()) return defaultValue;
    // A hand-edited file may hold integers that do not fit.
    if (v->is_number_unsigned()) {
        const auto u = v->get<uint64_t>();
        return u <= uint64_t{INT_MAX} ? static_cast<int>(u) : defaultValue;
    }
    const auto i = v->get<int64_t>();
    return i >= INT_MIN && i <= INT_MAX ? static_cast<int>(i) : defaultValue;
}

void Preferences::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        // JSON would store it as null and the value would come back as the default.
        Log::Error("Preference {} not set: {} is not a finite number", key, value);
        return;
    }
    values_[std::string(key)] = double{value};
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    const nlohmann::json* v = Find(key);
    if (!v || !v->is_number_float()) return defaultValue;
    const auto d = v->get<double>();
    return std::abs(d) <= double{FLT_MAX} ? static_cast<float>(d) : defaultValue;
}

bool Preferences::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void Preferences::DeleteKey(std::string_view key) {
    values_.erase(std::string(key));
}

void Preferences::DeleteAll() {
    values_ = nlohmann::json::object();
}

bool Preferences::Save() {
    if (unreadableFileInPlace_) {
        std::error_code ec;
        if (fs::exists(fs::symlink_status(file_, ec)) && !MoveCorruptFileAside()) {
            Log::Error("Preferences not saved: {} would overwrite the unreadable file",
                       file_.string());
            return false;
        }
        unreadableFileInPlace_ = false;
    }
    // Invalid UTF-8 in a string would make the writer throw; it is stored as U+FFFD instead.
    const std::string text =
        values_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (AtomicFile::Write(file_, text)) return true;
    Log::Error("Preferences not saved to {}", file_.string());
    return false;
}

}  // namespace engine
