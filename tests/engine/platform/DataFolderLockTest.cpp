/*
 * Checks that several locks on one data folder can coexist in a process, and that a lock file
 * which cannot be used is reported as a value. Constructing the object makes the attempt; state()
 * and error() then tell the outcome.
 */
#include <gtest/gtest.h>

#include "engine/platform/DataFolderLock.h"
#include "tests/support/TempFolder.h"

using engine::DataFolderLock;
using testing_support::ReadText;
using testing_support::TempFolder;
using testing_support::WriteText;

// A second process being refused is checked through the program itself (app tests).
TEST(DataFolderLockTest, OneProcessSharesItsLockAcrossSpellingsOfTheFolder) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "data");
    {
        const DataFolderLock first(dir / "data");
        // The extra dot and trailing slash make this a different string for the same folder, so
        // comparing path text alone would not find the lock already held.
        const DataFolderLock second(dir.path() / "." / "data" / "");
        EXPECT_EQ(first.state(), DataFolderLock::State::Held) << first.error();
        EXPECT_EQ(second.state(), DataFolderLock::State::Held) << second.error();
    }
    // The file stays after both objects are gone, and its presence does not stop a later lock.
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "data" / "instance.lock"));
    EXPECT_EQ(DataFolderLock(dir / "data").state(), DataFolderLock::State::Held);
}

TEST(DataFolderLockTest, ALockFileItCannotUseIsAFailureWithAReason) {
    TempFolder dir;
    WriteText(dir / "elsewhere", "untouched");
    // A link in the lock file's place must be refused rather than followed; the target's text is
    // compared afterwards to show it was not written to.
    std::filesystem::create_symlink(dir / "elsewhere", dir / "instance.lock");
    const DataFolderLock planted(dir.path());
    EXPECT_EQ(planted.state(), DataFolderLock::State::Failed);
    EXPECT_NE(planted.error().find("instance.lock"), std::string::npos) << planted.error();
    EXPECT_EQ(ReadText(dir / "elsewhere"), "untouched");

    const DataFolderLock missing(dir / "missing");
    EXPECT_EQ(missing.state(), DataFolderLock::State::Failed);
    EXPECT_NE(missing.error().find("missing"), std::string::npos);
}
