/*
 * Opens the path once and does the rest through that descriptor: a type check, then reads of up to
 * 8192 bytes until end of file, an error or the size limit. Closer closes the descriptor on each
 * return after a successful open.
 */
#include "engine/platform/SmallFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::optional<std::string> ReadSmallFile(const std::filesystem::path& path, size_t maxBytes,
                                         std::string& error) {
    // Non-blocking, so a FIFO in its place cannot stall the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        // A missing file leaves error untouched, so the caller must pass it in empty to tell this
        // case apart.
        if (errno != ENOENT) error = std::strerror(errno);
        return std::nullopt;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Asks about the opened descriptor, not the path, so the file checked is the file read even if
    // the path is replaced meanwhile.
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
        if (n == 0) return text;
        if (n < 0) {
            // A signal interrupted the read before any data came; the read is simply repeated.
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            return std::nullopt;
        }
        // Checked while reading too: the file may grow after fstat.
        if (text.size() + static_cast<size_t>(n) > maxBytes) {
            // Exactly maxBytes passes: with a limit of 10000, chunks of 8192 and 1808 are
            // accepted, and one byte more is refused.
            error = "larger than " + std::to_string(maxBytes) + " bytes";
            return std::nullopt;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
}

}  // namespace engine
