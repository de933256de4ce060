/*
 * Loads a data file under a size limit, measures how deeply its JSON nests, and renames a file
 * that turned out unreadable. The three operations are independent and keep no state between
 * calls, so the caller decides their order; the nesting check belongs between reading a text and
 * parsing it. Read reports its reason through the error string, while MoveAside writes to the log.
 */
#include "engine/platform/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Stops the parse at the first level past the limit.
class NestingCheck {
public:
    using json = nlohmann::json;
    explicit NestingCheck(int limit) : limit_(limit) {}
    // In these callbacks true lets the parse go on and false stops it, so plain values pass
    // without being looked at.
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
        // Objects and arrays share one count. With a limit of 2, "[[[" reaches depth 3 at the
        // third bracket and stops there, so no later call can reset tooDeep.
        tooDeep = ++depth_ > limit_;
        return !tooDeep;
    }
    bool Leave() {
        --depth_;
        return true;
    }
    int limit_;
    int depth_ = 0;
};

}  // namespace

std::optional<std::string> DataFile::Read(const fs::path& path, size_t maxBytes,
                                          std::string& error) {
    // Non-blocking, so a FIFO in its place cannot stall the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT) error = std::strerror(errno);
        return std::nullopt;
    }
    // Closes the descriptor on each of the return paths below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Asks about the open descriptor rather than the path, so the file checked is the file read
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "not a regular file";
        return std::nullopt;
    }
    std::string text;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // End of file is the one successful way out; a text of exactly maxBytes still gets here.
        if (n == 0) return text;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            return std::nullopt;
        }
        // Checked while reading too: the file may grow after fstat.
        if (text.size() + static_cast<size_t>(n) > maxBytes) {
            error = "larger than " + std::to_string(maxBytes) + " bytes";
            return std::nullopt;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
}

bool DataFile::NestedDeeperThan(std::string_view text, int levels) {
    NestingCheck nesting(levels);
    // The result is ignored because malformed text also makes it false; tooDeep alone tells the
    // two apart. Malformed text within the limit therefore counts as not too deep, and the real
    // parse has to reject it.
    nlohmann::json::sax_parse(text, &nesting);
    return nesting.tooDeep;
}

std::optional<fs::path> DataFile::MoveAside(const fs::path& path, std::string_view what) {
    const std::string base = path.string() + ".corrupt";
    for (int i = 0; i < 1000; ++i) {
        const fs::path aside = i == 0 ? fs::path(base) : fs::path(base + "." + std::to_string(i));
        std::error_code ec;
        // Looks at the entry itself, so even a dangling link counts as taken. The test matters
        // because rename would silently replace an existing file.
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        fs::rename(path, aside, ec);
        if (!ec) {
            Log::Error("Kept the unreadable {} as {}", what, aside.string());
            return aside;
        }
        // A failed rename ends the search at once; only a taken name moves on to the next number,
        // up to .corrupt.999.
        Log::Error("Cannot move the unreadable {} {} aside: {}", what, path.string(), ec.message());
        return std::nullopt;
    }
    Log::Error("Cannot move the unreadable {} {} aside: too many kept copies", what, path.string());
    return std::nullopt;
}

}  // namespace engine
