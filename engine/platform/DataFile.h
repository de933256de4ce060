#pragma once
// Reading the per-user data files the program keeps (preferences, saves) so
// that nothing found in their place can stall, crash or be lost: a whole file
// read without blocking and with a size limit, a nesting check before JSON is
// parsed, and setting an unreadable file aside under a free `.corrupt` name
// instead of overwriting it. Main thread only.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataFile {
public:
    // The whole file. nullopt with `error` set when it cannot be read, is not a
    // regular file (a folder, a device, a link to one) or is larger than
    // `maxBytes`; a missing file reads as nullopt with an empty `error`.
    static std::optional<std::string> Read(const std::filesystem::path& path, size_t maxBytes,
                                           std::string& error);

    // Whether the JSON text nests objects and arrays deeper than `levels`; the
    // recursive parser and writer would exhaust the stack on such a text.
    static bool NestedDeeperThan(std::string_view text, int levels);

    // Moves `path` (the entry itself, never a link's target) to `path.corrupt`,
    // or `.corrupt.1`, `.corrupt.2`... when taken. `what` names the file in
    // the log ("preferences file"). The new name, or nullopt (logged) when it
    // could not be moved.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                                          std::string_view what);
};

}  // namespace engine
