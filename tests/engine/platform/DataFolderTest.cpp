/*
 * Checks how the data folder is chosen and then made ready. Locate only computes a path from an
 * override, an XDG root and a home folder, so it is tested with invented paths. Prepare touches
 * the disk and returns an empty result plus an error text on failure, so its tests use a temporary
 * folder.
 */
#include <gtest/gtest.h>

#include "engine/platform/DataFolder.h"
#include "tests/support/TempFolder.h"

using engine::DataFolder;
namespace fs = std::filesystem;

TEST(DataFolderTest, LocatesTheOverrideThenXdgThenHome) {
    struct Case {
        const char* overrideDir;
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    const fs::path cwd = fs::current_path();
    // An override wins and is used without the application id, made absolute and free of dot
    // parts. The other two roots get the id appended. With no usable root the result is an empty
    // path.
    const Case cases[] = {
        {"/srv/play", "/x", "/h", "/srv/play"},
        {"rel/./dir", "/x", "/h", cwd / "rel" / "dir"},
        {"", "/x/data", "/h", "/x/data/com.vardo.cuptoss"},
        {"", "relative/data", "/h",
         "/h/.local/share/com.vardo.cuptoss"},  // XDG ignores relative roots
        {"", "", "/h", "/h/.local/share/com.vardo.cuptoss"},
        {"", nullptr, "/home/p", "/home/p/.local/share/com.vardo.cuptoss"},
        {"", nullptr, nullptr, ""},
        {"", nullptr, "", ""},
    };
    // Null pointers are printed as a word because streaming a null C string is undefined
    // behaviour.
    for (const Case& c : cases)
        EXPECT_EQ(DataFolder::Locate(c.overrideDir, "com.vardo.cuptoss", c.xdg, c.home), c.expected)
            << c.overrideDir << " | " << (c.xdg ? c.xdg : "null") << " | "
            << (c.home ? c.home : "null");
}

TEST(DataFolderTest, PrepareCreatesMissingParentsAndAcceptsAnExistingFolder) {
    testing_support::TempFolder tmp;
    std::string error;
    // With an empty override and no home, the XDG root decides; neither a nor a/b exists yet.
    const auto made = DataFolder::Prepare("", "app.id", (tmp / "a/b").c_str(), nullptr, error);
    ASSERT_TRUE(made) << error;
    EXPECT_EQ(*made, tmp / "a/b/app.id");
    EXPECT_TRUE(fs::is_directory(*made));
    // This overload takes a folder already chosen. Repeating the call on an existing folder must
    // succeed with the same path.
    EXPECT_EQ(DataFolder::Prepare(*made, error), made);
}

TEST(DataFolderTest, PrepareExplainsWhyItFails) {
    testing_support::TempFolder tmp;
    testing_support::WriteText(tmp / "file", "x");
    struct Case {
        fs::path overrideDir;
        const char* home;
        std::string mentions;
    };
    // The first two overrides are blocked by a regular file, at the path itself or as its parent.
    // The third has no root at all, so the message must point to the option that supplies one.
    const Case cases[] = {
        {tmp / "file", "/h", (tmp / "file").string()},
        {tmp / "file" / "below", "/h", (tmp / "file" / "below").string()},
        {"", nullptr, "--data-dir"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(DataFolder::Prepare(c.overrideDir, "app.id", nullptr, c.home, error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}
