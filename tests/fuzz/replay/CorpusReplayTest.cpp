// Every seed and every input that once broke a loader, fed through its target
// on each run of the suite, so a regression shows without a fuzzing run.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "tests/fuzz/targets/FuzzTargets.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(CorpusReplayTest, EveryCorpusFileKeepsItsLoadersContract) {
    const std::filesystem::path corpus =
        std::filesystem::path(CUPTOSS_SOURCE_DIR) / "tests" / "fuzz" / "corpus";
    for (const fuzz::NamedTarget& target : fuzz::AllTargets()) {
        SCOPED_TRACE(std::string(target.name));
        const std::filesystem::path folder = corpus / target.name;
        ASSERT_TRUE(std::filesystem::is_directory(folder)) << "a target without a seed corpus";
        int files = 0;
        for (const auto& file : std::filesystem::directory_iterator(folder)) {
            ++files;
            const auto broken = target.check(ReadAll(file.path()));
            EXPECT_FALSE(broken) << file.path().filename() << ": " << *broken;
        }
        EXPECT_GT(files, 0) << "an empty seed corpus";
    }
}

}  // namespace
