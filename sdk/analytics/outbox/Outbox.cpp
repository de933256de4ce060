/*
 * Stores analytics events as JSON lines in one file per network, capped in size and rotated.
 * Append only adds to a buffer in memory; a driver component in the persistent scene flushes it
 * when due, and at once on lost focus, pause or quit. Flush opens the file on first need, cuts the
 * buffer at line ends so that no event is split between files, and rotates when the next line does
 * not fit. After a failure the file is closed, and a later flush opens it afresh.
 */
#include "sdk/analytics/outbox/Outbox.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace sdk {
namespace {

// The name becomes part of a path, so separators and dots are refused. The unsigned char parameter
// matters because std::isalnum is undefined for negative values.
bool IsPlainName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_';
    });
}

int64_t NowUnixMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// JSON keeps a float as the double it widens to; its shortest text reads as people wrote it.
double Widen(float value) {
    // A plain cast of 0.1f would print as 0.10000000149011612; going through the float's shortest
    // text gives 0.1.
    return std::stod(fmt::format("{}", value));
}

}  // namespace

// Writes the outbox from the frame loop, and at once when the application may be about to go.
class Outbox::Driver final : public engine::Component {
public:
    // Cleared by the outbox's destructor, so a callback that still arrives before the object is
    // gone does nothing.
    Outbox* owner = nullptr;
    void Update() override {
        if (owner) owner->FlushIfDue(engine().time().unscaledTime());
    }
    void OnApplicationFocus(bool hasFocus) override {
        if (owner && !hasFocus) owner->Flush();
    }
    void OnApplicationPause(bool paused) override {
        if (owner && paused) owner->Flush();
    }
    void OnApplicationQuit() override {
        if (owner) owner->Flush();
    }
};

Outbox::Outbox(engine::Engine& engine, const std::filesystem::path& dataFolder,
               std::string_view network, OutboxOptions options)
    : options_(options) {
    if (!IsPlainName(network))
        throw std::invalid_argument("outbox name \"" + std::string(network) +
                                    "\" is not a plain file name");
    path_ = dataFolder / "Outbox" / (std::string(network) + ".jsonl");
    engine::GameObject& object =
        engine.scenes().PersistentScene().CreateObject("Outbox " + std::string(network));
    object.AddComponent<Driver>().owner = this;
    driver_ = &object;
}

Outbox::~Outbox() {
    // Flushing has to come before closing, since a flush with pending lines would open the file
    // again.
    Flush();
    Close();
    if (engine::GameObject* object = driver_.Get()) {
        object->GetComponent<Driver>()->owner = nullptr;
        object->scene().manager().Destroy(*object);
    }
}

void Outbox::Append(std::string_view event, const EventParams& params,
                    std::optional<double> valueToSum) {
    nlohmann::ordered_json line;
    line["time"] = NowUnixMillis();
    line["event"] = event;
    nlohmann::ordered_json& out = line["params"] = nlohmann::ordered_json::object();
    // When two parameters share a name, the later value replaces the earlier one in its place.
    for (const EventParam& param : params)
        std::visit(
            [&](const auto& value) {
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, float>)
                    out[param.name] = Widen(value);
                else
                    out[param.name] = value;
            },
            param.value);
    if (valueToSum) line["valueToSum"] = *valueToSum;
    // Texts from callers may be any bytes; a bad sequence becomes U+FFFD, never an error.
    pending_ += line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    pending_ += '\n';
}

void Outbox::FlushIfDue(double now) {
    now_ = now;
    if (!pending_.empty() && now - lastWrite_ >= options_.flushSeconds) Flush();
}

void Outbox::Flush() {
    // Set even if nothing is pending or the write fails, so FlushIfDue waits a full interval
    // before the next try. now_ is the time of the driver's last update.
    lastWrite_ = now_;
    if (pending_.empty()) return;
    std::string_view rest = pending_;
    if (fd_ >= 0 || Open()) {
        while (!rest.empty()) {
            // A file already over the cap counts as having no room; the unsigned subtraction would
            // otherwise wrap to a huge number.
            const std::uintmax_t room =
                size_ < options_.maxFileBytes ? options_.maxFileBytes - size_ : 0;
            size_t take = 0;
            if (rest.size() <= room) {
                take = rest.size();
            } else if (room > 0) {
                // Finds the last line end that still fits. With room for 10 bytes and two 6-byte
                // lines, the search from index 9 finds the one at 5 and takes 6 bytes; the next
                // pass has 4 left, finds none and rotates.
                const size_t cut = rest.rfind('\n', static_cast<size_t>(room) - 1);
                if (cut != std::string_view::npos) take = cut + 1;
            }
            if (take == 0) {
                if (size_ > 0) {
                    if (!Rotate()) break;
                    continue;
                }
                // A line longer than the cap gets a file of its own.
                take = rest.find('\n') + 1;
            }
            if (!WriteAll(rest.substr(0, take))) break;
            size_ += take;
            rest.remove_prefix(take);
        }
    }
    // Also reached after a failure, when the unwritten rest is dropped, so the buffer does not
    // pile up while the file is unavailable.
    pending_.clear();
}

bool Outbox::Open() {
    std::error_code error;
    std::filesystem::create_directories(path_.parent_path(), error);
    if (error) {
        Fail("create its folder", error.value());
        return false;
    }
    // Read access is needed for the look at the last byte below, and O_APPEND puts each write at
    // the end of the file.
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        Fail("open it", errno);
        return false;
    }
    struct stat info {};
    size_ = ::fstat(fd_, &info) == 0 ? static_cast<std::uintmax_t>(info.st_size) : 0;
    // A process killed mid-write may have left a torn last line; the next
    // line must not be glued onto it, or it would be lost with it.
    char last = '\n';
    if (size_ > 0 && ::pread(fd_, &last, 1, static_cast<off_t>(size_ - 1)) == 1 && last != '\n') {
        if (!WriteAll("\n")) return false;
        ++size_;
    }
    return true;
}

void Outbox::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool Outbox::Rotate() {
    Close();
    std::error_code error;
    // Works from the oldest down, so each name is vacated before the next file takes it. With two
    // kept files, .1 replaces .2, then the current file becomes .1.
    for (int i = kKeptFiles; i > 0; --i) {
        std::filesystem::path from = path_;
        if (i > 1) from += fmt::format(".{}", i - 1);
        std::filesystem::path to = path_;
        to += fmt::format(".{}", i);
        if (!std::filesystem::exists(from, error)) continue;
        std::filesystem::rename(from, to, error);
        if (error) {
            Fail("rotate it", error.value());
            return false;
        }
    }
    return Open();
}

bool Outbox::WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
        // A write may take fewer bytes than asked, so the loop carries on with the rest, and an
        // interrupted call is repeated.
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            Fail("write it", n < 0 ? errno : EIO);
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    // A success re-arms the log, as Fail reports only the first of a run of failures.
    failing_ = false;
    return true;
}

void Outbox::Fail(std::string_view what, int error) {
    if (!failing_)
        engine::Log::Error("Outbox {}: cannot {}: {}", path_.string(), what, std::strerror(error));
    failing_ = true;
    // Closing resets fd_, which sends the next flush through Open, where the size is read again
    // and a torn line is ended.
    Close();
}

}  // namespace sdk
