#pragma once
// The built program in a process of its own, as a player's next start would be.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/OfflineServices.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace testing_support {

struct RunResult {
    int status;
    std::string err;
    std::string out;  // only when an output file was given
};

// Standard output goes to `outFile`, or nowhere when none is given.
inline RunResult RunProgram(const std::vector<std::string>& args,
                            const std::filesystem::path& errFile,
                            const std::filesystem::path& outFile = {}) {
    std::vector<std::string> all = WithOfflineServices(args);
    all.insert(all.begin(), CUPTOSS_BINARY);
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outFile.empty())
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    else
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return {-1, "cannot start " + all[0], ""};
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return {-1, ReadText(errFile), ""};
    return {WEXITSTATUS(status), ReadText(errFile), outFile.empty() ? "" : ReadText(outFile)};
}

}  // namespace testing_support
