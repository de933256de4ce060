/*
 * Checks the key-value store kept in prefs.json, from typed values through to damaged files. The
 * constructor loads the file, setters and deletions change memory only, and Save writes the
 * result, so most tests build a second Preferences on the same folder to see what reached the
 * disk. A file that cannot be used is renamed aside and the store starts empty. LogCapture is
 * created just before the step whose messages matter.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "tests/support/TempFolder.h"

using engine::LogCapture;
using engine::Preferences;
using testing_support::Listing;
using testing_support::ReadText;
using testing_support::TempFolder;
using testing_support::WriteText;

namespace {

// The folder must be declared before the path built from it, since members are initialised in that
// order. Tests use the path to plant or inspect the file behind the store's back.
class PreferencesTest : public ::testing::Test {
protected:
    TempFolder dir;
    std::filesystem::path file = dir / "prefs.json";
};

}  // namespace

TEST_F(PreferencesTest, ValuesSurviveARestartWithTheirTypes) {
    {
        Preferences p(dir.path());
        p.SetString("Progress", R"({"_coinsCount":35})");
        p.SetString("", "empty key");
        p.SetString("quote\"and\\slash", "ünïcode ✓");
        p.SetInt("min", INT_MIN);
        p.SetInt("max", INT_MAX);
        p.SetInt("zero", 0);
        p.SetFloat("whole", 2.0f);
        p.SetFloat("tenth", 0.1f);
        // The smallest positive float and the largest negative one check that the written digits
        // are enough to restore the exact value.
        p.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        p.SetFloat("huge", -std::numeric_limits<float>::max());
        ASSERT_TRUE(p.Save());
    }
    Preferences p(dir.path());
    EXPECT_EQ(p.GetString("Progress"), R"({"_coinsCount":35})");
    EXPECT_EQ(p.GetString(""), "empty key");
    EXPECT_EQ(p.GetString("quote\"and\\slash"), "ünïcode ✓");
    // The defaults here differ from the stored values, so a key that was lost cannot pass
    // unnoticed.
    EXPECT_EQ(p.GetInt("min", 1), INT_MIN);
    EXPECT_EQ(p.GetInt("max", 1), INT_MAX);
    EXPECT_EQ(p.GetInt("zero", 1), 0);
    EXPECT_EQ(p.GetFloat("whole"), 2.0f);
    EXPECT_EQ(p.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(p.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(p.GetFloat("huge"), -std::numeric_limits<float>::max());

    const auto onDisk = nlohmann::json::parse(ReadText(file));
    EXPECT_TRUE(onDisk["zero"].is_number_integer());
    // A whole float must keep its decimal form on disk. Written as plain 2 it would load as an
    // integer, and GetFloat would then return its default.
    EXPECT_TRUE(onDisk["whole"].is_number_float());
    EXPECT_TRUE(onDisk["Progress"].is_string());
    EXPECT_EQ(Listing(dir.path()), "prefs.json");
}

TEST_F(PreferencesTest, GettersGiveTheDefaultForAMissingKeyOrAnotherType) {
    Preferences p(dir.path());
    p.SetInt("i", 7);
    p.SetFloat("f", 1.5f);
    p.SetString("s", "12");
    EXPECT_EQ(p.GetInt("absent", 42), 42);
    EXPECT_EQ(p.GetString("absent", "dflt"), "dflt");
    EXPECT_EQ(p.GetFloat("absent", 0.25f), 0.25f);
    // Types are never converted: the float 1.5 is not cut to 1, the text 12 is not parsed, and the
    // integer 7 is not widened to a float.
    EXPECT_EQ(p.GetInt("f", -1), -1);
    EXPECT_EQ(p.GetInt("s", -1), -1);
    EXPECT_EQ(p.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(p.GetString("i", "x"), "x");
    p.SetString("i", "now text");  // a set replaces the type too
    EXPECT_EQ(p.GetInt("i", -1), -1);
    EXPECT_EQ(p.GetString("i"), "now text");
}

TEST_F(PreferencesTest, AMissingFileIsAnEmptyStoreAndNothingIsWrittenUntilSave) {
    LogCapture log;
    Preferences p(dir.path());
    EXPECT_FALSE(p.HasKey("Progress"));
    EXPECT_EQ(p.GetString("Progress", "fresh"), "fresh");
    // A first start is normal, so it must neither log anything nor create a file.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(Listing(dir.path()), "");
    ASSERT_TRUE(p.Save());
    EXPECT_TRUE(Preferences(dir.path()).GetString("x").empty());
}

TEST_F(PreferencesTest, DeletingKeysReachesTheDiskOnSave) {
    {
        Preferences p(dir.path());
        p.SetInt("a", 1);
        p.SetInt("b", 2);
        p.SetInt("c", 3);
        p.DeleteKey("a");
        // Deleting an absent key is harmless and leaves the others alone.
        p.DeleteKey("never there");
        EXPECT_FALSE(p.HasKey("a"));
        EXPECT_TRUE(p.HasKey("b"));
        ASSERT_TRUE(p.Save());
    }
    {
        Preferences p(dir.path());
        EXPECT_FALSE(p.HasKey("a"));
        EXPECT_EQ(p.GetInt("c"), 3);
        // Clears memory only; b and c leave the disk with the Save below, which writes just the
        // key set after this.
        p.DeleteAll();
        EXPECT_FALSE(p.HasKey("b"));
        p.SetString("Progress", "{}");
        ASSERT_TRUE(p.Save());
    }
    Preferences p(dir.path());
    EXPECT_FALSE(p.HasKey("b"));
    EXPECT_FALSE(p.HasKey("c"));
    EXPECT_EQ(p.GetString("Progress"), "{}");
}

TEST_F(PreferencesTest, ACorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    // An empty file, a cut-off object, two valid documents that are not objects, plain text, and
    // raw bytes. The last needs its explicit length because it contains a zero byte.
    const std::string cases[] = {"",         "{\"Progress\": \"{\\\"_coins",  "[1, 2]", "null",
                                 "not json", std::string("\xff\xfe\0\x01", 4)};
    for (const std::string& text : cases) {
        // Frees the name for this round; otherwise the next copy would get a numbered name and the
        // comparison below would read the old one.
        std::filesystem::remove(dir / "prefs.json.corrupt");
        WriteText(file, text);
        LogCapture log;
        Preferences p(dir.path());
        EXPECT_FALSE(p.HasKey("Progress")) << text;
        EXPECT_TRUE(log.Contains("prefs.json")) << text;
        EXPECT_EQ(log.Lines().at(0).first, engine::LogLevel::Error);
        EXPECT_EQ(ReadText(dir / "prefs.json.corrupt"), text);
        // The bad file is moved, not copied, so the next start does not meet it again.
        EXPECT_FALSE(std::filesystem::exists(file)) << text;
    }
}

TEST_F(PreferencesTest, EarlierKeptCopiesAreNeverOverwritten) {
    WriteText(dir / "prefs.json.corrupt", "oldest");
    for (const char* text : {"bad one", "bad two", "bad three"}) {
        WriteText(file, text);
        // Constructing the store is enough to set the file aside. With the plain name taken, the
        // copies go to .1, .2 and .3 in turn.
        Preferences p(dir.path());
    }
    EXPECT_EQ(ReadText(dir / "prefs.json.corrupt"), "oldest");
    EXPECT_EQ(ReadText(dir / "prefs.json.corrupt.1"), "bad one");
    EXPECT_EQ(ReadText(dir / "prefs.json.corrupt.2"), "bad two");
    EXPECT_EQ(ReadText(dir / "prefs.json.corrupt.3"), "bad three");
}

TEST_F(PreferencesTest, AnUnreadableFileIsKeptAsideToo) {
    // A folder with content stands where the file should be. It is moved aside whole, which frees
    // the name for the Save below.
    std::filesystem::create_directories(dir / "prefs.json" / "inside");
    LogCapture log;
    Preferences p(dir.path());
    EXPECT_TRUE(log.Contains("unreadable"));
    p.SetInt("a", 1);
    ASSERT_TRUE(p.Save());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "prefs.json.corrupt" / "inside"));
    EXPECT_EQ(Preferences(dir.path()).GetInt("a"), 1);
}

TEST_F(PreferencesTest, AFileTooDeepTooLargeOrNotRegularIsSetAsideLikeACorruptOne) {
    // The object counts as one level and the arrays supply the rest, so a depth of 3 gives
    // {"a":[[]]}.
    auto nested = [](int depth) {
        return R"({"a":)" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
    };
    // Valid JSON, one byte over the limit.
    std::string large = R"({"a":"")";
    // The text starts as 7 bytes and the filler goes before its closing quote. Adding
    // kMaxFileBytes - 7 characters and then the brace gives kMaxFileBytes + 1.
    large.insert(large.size() - 1, Preferences::kMaxFileBytes + 1 - large.size() - 1, 'x');
    large += "}";
    ASSERT_EQ(large.size(), Preferences::kMaxFileBytes + 1);
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* why;
    };
    // The last two would never finish if simply read: opening a FIFO waits for a writer, and
    // /dev/zero has no end. They have to be recognised by file type first.
    const Case cases[] = {
        {"70000 deep", [&] { WriteText(file, nested(70000)); }, "nested deeper"},
        {"one too deep", [&] { WriteText(file, nested(Preferences::kMaxNesting + 1)); },
         "nested deeper"},
        {"too large", [&] { WriteText(file, large); }, "larger than"},
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "not a regular file"},
        {"link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", file); },
         "not a regular file"},
    };
    for (const Case& c : cases) {
        // Removing a link deletes the link itself and not what it points to, so this works for
        // every kind of entry made here.
        std::filesystem::remove(dir / "prefs.json.corrupt");
        c.make();
        LogCapture log;
        Preferences p(dir.path());
        EXPECT_TRUE(log.Contains(c.why)) << c.name;
        EXPECT_FALSE(p.HasKey("a")) << c.name;
        EXPECT_TRUE(
            std::filesystem::exists(std::filesystem::symlink_status(dir / "prefs.json.corrupt")))
            << c.name;
        p.SetInt("saved", 1);
        ASSERT_TRUE(p.Save()) << c.name;
        EXPECT_EQ(Preferences(dir.path()).GetInt("saved"), 1) << c.name;
        std::filesystem::remove(file);
    }
    // The copy left by the last case is still the link, so the link was renamed and its target was
    // not read into a file.
    EXPECT_EQ(std::filesystem::read_symlink(dir / "prefs.json.corrupt"), "/dev/zero");

    // At the limits the file is read as usual.
    std::string fits = large;
    // Drops the last filler character, just before the closing quote and brace, which leaves valid
    // JSON of exactly kMaxFileBytes.
    fits.erase(fits.size() - 3, 1);
    for (const std::string& text : {nested(Preferences::kMaxNesting), fits}) {
        WriteText(file, text);
        LogCapture log;
        EXPECT_TRUE(Preferences(dir.path()).HasKey("a"));
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST_F(PreferencesTest, AFailedSaveReportsFalseAndKeepsTheValues) {
    const auto folder = dir / "data";
    std::filesystem::create_directory(folder);
    Preferences p(folder);
    p.SetInt("coins", 35);
    // Save does not recreate a missing folder, so removing it after construction forces a failure.
    std::filesystem::remove(folder);
    LogCapture log;
    EXPECT_FALSE(p.Save());
    EXPECT_TRUE(log.Contains("prefs.json"));
    EXPECT_EQ(p.GetInt("coins"), 35);
    std::filesystem::create_directory(folder);
    // The values stayed in memory, so the same object can save them once the folder is back.
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(Preferences(folder).GetInt("coins"), 35);
}

TEST_F(PreferencesTest, NonFiniteFloatsAreRefusedAndTheOldValueStays) {
    Preferences p(dir.path());
    p.SetFloat("speed", 1.5f);
    LogCapture log;
    // JSON has no way to write NaN or infinity. Such a value is refused when set, which leaves the
    // old one in place and creates no new key.
    p.SetFloat("speed", std::nanf(""));
    p.SetFloat("speed", std::numeric_limits<float>::infinity());
    p.SetFloat("other", -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(log.Contains("speed"));
    EXPECT_EQ(p.GetFloat("speed"), 1.5f);
    EXPECT_FALSE(p.HasKey("other"));
}

TEST_F(PreferencesTest, InvalidUtf8IsSavedWithReplacementCharactersInsteadOfFailing) {
    Preferences p(dir.path());
    // The literal is split so that the e is not read as another hex digit of the escape. The lone
    // byte E7 is not valid UTF-8 and comes back as the replacement character, EF BF BD.
    p.SetString("country",
                "Fran\xe7"
                "e");
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(Preferences(dir.path()).GetString("country"),
              "Fran\xef\xbf\xbd"
              "e");
}

TEST_F(PreferencesTest, HandEditedValuesOfOtherKindsSurviveASaveAndReadAsDefaults) {
    WriteText(file, R"({"flag": true, "list": [1, 2], "big": 5000000000, "neg": -5000000000,
                        "far": 1e300, "n": 3})");
    Preferences p(dir.path());
    // Five billion does not fit an int, whose maximum is 2147483647 here, and 1e300 does not fit a
    // float. The getters return the default instead of a wrapped or clamped number.
    EXPECT_EQ(p.GetInt("big", -1), -1);
    EXPECT_EQ(p.GetInt("neg", -1), -1);
    EXPECT_EQ(p.GetFloat("far", -1.0f), -1.0f);
    EXPECT_EQ(p.GetInt("flag", -1), -1);
    EXPECT_EQ(p.GetInt("n"), 3);
    EXPECT_TRUE(p.HasKey("list"));
    ASSERT_TRUE(p.Save());
    const auto onDisk = nlohmann::json::parse(ReadText(file));
    // Values that no getter can return are still carried through a save unchanged, including the
    // integer that was too big to read.
    EXPECT_EQ(onDisk["flag"], true);
    EXPECT_EQ(onDisk["list"], nlohmann::json::array({1, 2}));
    EXPECT_EQ(onDisk["big"], 5000000000LL);
}
