/*
 * Exercises whole-file replacement and the clean-up of leftover temporaries on a real folder. Each
 * test builds a small tree, calls AtomicFile and then compares the complete folder listing, so a
 * stray or wrongly removed entry shows up as well as wrong content. Failures come back as false or
 * a count, with the reason in the log.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "tests/support/TempFolder.h"

using engine::AtomicFile;
using testing_support::Listing;
using testing_support::ReadText;
using testing_support::TempFolder;
using testing_support::WriteText;

TEST(AtomicFileTest, CreatesAndReplacesFilesLeavingNoTemporaryBehind) {
    TempFolder dir;
    const auto file = dir / "a.json";
    ASSERT_TRUE(AtomicFile::Write(file, "first"));
    EXPECT_EQ(ReadText(file), "first");
    ASSERT_TRUE(AtomicFile::Write(file, std::string(100000, 'x')));
    EXPECT_EQ(ReadText(file), std::string(100000, 'x'));
    // Going from 100000 bytes to none shows that the old content is replaced, not partly
    // overwritten.
    ASSERT_TRUE(AtomicFile::Write(file, ""));
    EXPECT_EQ(ReadText(file), "");
    EXPECT_EQ(Listing(dir.path()), "a.json");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask drops the file type bits; what remains must be read and write for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(AtomicFileTest, AFailedWriteKeepsWhatWasThereAndSaysWhy) {
    TempFolder dir;
    // A folder in the way cannot be replaced by a file.
    std::filesystem::create_directories(dir / "busy" / "inside");
    engine::LogCapture log;
    EXPECT_FALSE(AtomicFile::Write(dir / "busy", "new"));
    EXPECT_TRUE(log.Contains("busy"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "busy" / "inside"));
    // The listing also shows that the failed attempt left no temporary next to the folder.
    EXPECT_EQ(Listing(dir.path()), "busy");

    EXPECT_FALSE(AtomicFile::Write(dir / "missing" / "a.json", "x"));
    EXPECT_TRUE(log.Contains("missing"));
}

TEST(AtomicFileTest, RemovingStaleTemporariesTakesOnlyTheNamesItWrites) {
    TempFolder dir;
    // Only the first two names qualify: something before .tmp- and exactly six letters or digits
    // after it. The others have no suffix, three or seven characters, an underscore, an
    // exclamation mark, or nothing in front.
    for (const char* name :
         {"prefs.json.tmp-Ab12Cd", "a.json.tmp-zzzzzz", "prefs.json", "prefs.json.tmp-abc",
          "prefs.json.tmp-abcdefg", "prefs.json.tmp-ab_cde", ".tmp-ABCDEF", "notes.tmp-ABCDE!"})
        WriteText(dir / name, "x");
    // This folder and the link below have matching names but are not regular files, so both must
    // stay.
    std::filesystem::create_directories(dir / "dir.tmp-ABCDEF");
    std::filesystem::create_directories(dir / "sub");
    WriteText(dir / "sub" / "prefs.json.tmp-ABCDEF", "x");
    WriteText(dir / "target", "kept");
    std::filesystem::create_symlink(dir / "target", dir / "link.tmp-AAAAAA");
    engine::LogCapture log;
    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(dir.path()), 2);
    EXPECT_TRUE(log.Contains("prefs.json.tmp-Ab12Cd"));
    EXPECT_EQ(Listing(dir.path()),
              ".tmp-ABCDEF dir.tmp-ABCDEF link.tmp-AAAAAA notes.tmp-ABCDE! prefs.json "
              "prefs.json.tmp-ab_cde prefs.json.tmp-abc prefs.json.tmp-abcdefg sub target");
    // The matching name in here survives because the search does not descend into subfolders.
    EXPECT_EQ(Listing(dir / "sub"), "prefs.json.tmp-ABCDEF");
    // A folder not made yet (Saves, on a first start) has nothing to remove and nothing to report.
    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(dir / "missing"), 0);
    EXPECT_FALSE(log.Contains("Cannot look for stale temporary files"));
}
