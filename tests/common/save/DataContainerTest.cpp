/*
 * Runs DataContainer against real files in a temporary folder and compares what it leaves there,
 * mostly byte for byte. Registering a record already touches the disk: it reads the record's file,
 * or writes the defaults when there is none, so a test places its files before it registers. Save
 * then writes the records out and LoadAll replaces them with what the files hold. A file that
 * cannot be read is moved aside under a new name before defaults take its place, and the captured
 * log tells why.
 */
#include "common/save/DataContainer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/profile/UserData.h"
#include "common/profile/UserInventory.h"
#include "common/profile/UserStats.h"
#include "engine/core/Log.h"
#include "tests/common/save/FreshProfileFiles.h"
#include "tests/common/save/SampleRecords.h"
#include "tests/support/TempFolder.h"

using QuillonCommon::SaveSystem::DataContainer;
using QuillonCommon::UserProfile::UserData;
using QuillonCommon::UserProfile::UserInventory;
using QuillonCommon::UserProfile::UserStats;
using SaveSamples::DerivedSample;
using SaveSamples::Sample;
using SaveSamples::Unrelated;
using testing_support::kFreshInventory;
using testing_support::kFreshUserData;
using testing_support::ReadText;
using testing_support::TempFolder;
using testing_support::WriteText;
namespace fs = std::filesystem;

namespace {

constexpr const char* kSampleTag = "SaveSamples.Sample, CupToss";

// The log capture is in place before a test body builds its container, so messages from the
// constructor are caught too.
class DataContainerTest : public testing::Test {
protected:
    fs::path Saves() const { return dir.path() / "Saves"; }
    fs::path File(const std::string& name) const { return Saves() / (name + ".sav"); }
    // Creates the folder itself, since a test may place a file before any container has made one.
    void Place(const std::string& name, const std::string& text) const {
        fs::create_directories(Saves());
        WriteText(File(name), text);
    }

    TempFolder dir;
    engine::LogCapture log;
};

// Gives 0 when the path cannot be examined. Two different numbers for one path mean that the file
// was replaced and not written in place.
ino_t InodeOf(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

}  // namespace

TEST_F(DataContainerTest, FirstRunWritesTheDefaultsAndKeepsTheRegisteredInstance) {
    DataContainer container(dir.path());
    auto data = std::make_unique<UserData>();
    // Taken before the move, as the unique_ptr is empty afterwards. With no file to read, the
    // container keeps this very object.
    UserData* registered = data.get();
    container.RegisterSaveable(std::move(data)).RegisterSaveable(std::make_unique<UserInventory>());

    EXPECT_EQ(&container.GetData<UserData>(), registered);
    EXPECT_EQ(container.SaveLocation(), dir.path() / "Saves");
    EXPECT_EQ(container.GetContainerPath<UserData>(), File("UserData"));
    EXPECT_EQ(DataContainer::GetContainerName<UserInventory>(), "UserInventory");
    // Save has not been called: registering alone wrote the defaults.
    EXPECT_EQ(ReadText(File("UserData")), kFreshUserData);
    EXPECT_EQ(ReadText(File("UserInventory")), kFreshInventory);
    EXPECT_EQ(testing_support::Listing(Saves()), "UserData.sav UserInventory.sav");
}

TEST_F(DataContainerTest, SecondRunReadsANewInstanceWithTheFilesValues) {
    {
        DataContainer first(dir.path());
        first.RegisterSaveable(std::make_unique<UserData>());
        first.GetData<UserData>().Level = 12;
        // The quotes must be escaped in the file and come back unchanged.
        first.GetData<UserData>().Name = "Ada \"the\" Great";
        ASSERT_TRUE(first.Save());
    }
    DataContainer second(dir.path());
    auto data = std::make_unique<UserData>();
    UserData* registered = data.get();
    second.RegisterSaveable(std::move(data));
    const UserData& read = second.GetData<UserData>();
    // Reading a file creates a new object in place of the registered one, so a pointer kept from
    // before registering is of no use. Here it is only compared, never followed.
    EXPECT_NE(&read, registered);
    EXPECT_EQ(read.Level, 12);
    EXPECT_EQ(read.Name, "Ada \"the\" Great");
    EXPECT_EQ(read.SkinId, "default_skin");
}

TEST_F(DataContainerTest, MembersMissingFromTheFileKeepTheirZeroValues) {
    const std::string text = R"({"$type": "QuillonCommon.UserProfile.UserData, QuillonCommon",
                                 "Name": "Kim", "Unknown": [1, 2]})";
    Place("UserData", text);
    // An object without a type tag is accepted and read as the class registered for that file.
    Place("UserInventory", "{}");
    DataContainer container(dir.path());
    container.RegisterSaveable(std::make_unique<UserData>())
        .RegisterSaveable(std::make_unique<UserInventory>());
    const UserData& data = container.GetData<UserData>();
    EXPECT_EQ(data.Name, "Kim");
    // Empty and not "default_skin": once a file has been read, the defaults of a new player do not
    // fill the gaps. The unknown member is passed over without a log line.
    EXPECT_EQ(data.SkinId, "");
    EXPECT_EQ(data.Level, 0);
    EXPECT_FALSE(container.GetData<UserInventory>().HasItem("coins"));
    // Read, not repaired: the file stays as the player's last save left it.
    EXPECT_EQ(ReadText(File("UserData")), text);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DataContainerTest, EveryMemberKindRoundTripsExactly) {
    DataContainer container(dir.path());
    container.RegisterSaveable(std::make_unique<Sample>());
    Sample& s = container.GetData<Sample>();
    s.Flag = true;
    // The integers sit at the ends of their ranges, where a detour through a narrower type or a
    // double would change them.
    s.Count = INT_MIN;
    s.Big = INT64_MAX;
    s.Ratio = 0.1;
    s.Text = "";
    s.Scores[-3] = {5, "Ann"};
    s.Scores[12] = {INT_MAX, "Bo"};
    ASSERT_TRUE(container.Save());
    EXPECT_EQ(ReadText(File("Sample")), std::string(R"({
  "$type": "SaveSamples.Sample, CupToss",
  "Flag": true,
  "Count": -2147483648,
  "Big": 9223372036854775807,
  "Ratio": 0.1,
  "Text": "",
  "Scores": {
    "$type": "QuillonCommon.Common.Types.SerializableDictionary`2[[int32, std],[SaveSamples.Score, CupToss]], QuillonCommon",
    "-3": {
      "$type": "SaveSamples.Score, CupToss",
      "points": 5,
      "by": "Ann"
    },
    "12": {
      "$type": "SaveSamples.Score, CupToss",
      "points": 2147483647,
      "by": "Bo"
    }
  }
}
)"));

    // LoadAll puts a new object in the container, so from here on s may only be compared by
    // address and not read.
    container.LoadAll();
    const Sample& read = container.GetData<Sample>();
    EXPECT_NE(&read, &s);
    EXPECT_TRUE(read.Flag);
    EXPECT_EQ(read.Count, INT_MIN);
    EXPECT_EQ(read.Big, INT64_MAX);
    EXPECT_EQ(read.Ratio, 0.1);
    // The "$type" member stands among the keys in the file but is not counted as an entry.
    ASSERT_EQ(read.Scores.Count(), 2u);
    EXPECT_EQ(read.Scores.at(-3).by, "Ann");
    EXPECT_EQ(read.Scores.at(12).points, INT_MAX);
}

// What matters is the value and not the notation: 40.0 is a whole number and becomes 40, and
// -9.0e18 still fits into 64 bits. A real fraction such as 1.5 is treated as damage instead.
TEST_F(DataContainerTest, AWholeNumberWrittenAsAFloatReadsAsThatInteger) {
    Place("Sample", std::string(R"({"$type": ")") + kSampleTag +
                        R"(", "Count": 40.0, "Big": -9.0e18, "Ratio": 2})");
    DataContainer container(dir.path());
    container.RegisterSaveable(std::make_unique<Sample>());
    EXPECT_EQ(container.GetData<Sample>().Count, 40);
    EXPECT_EQ(container.GetData<Sample>().Big, -9000000000000000000);
    EXPECT_EQ(container.GetData<Sample>().Ratio, 2.0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DataContainerTest, SaveRewritesEveryFileWholeEvenWhenUnchanged) {
    DataContainer container(dir.path());
    container.RegisterSaveable(std::make_unique<UserData>());
    // A long name is saved first, so that writing the short one over it without cutting the file
    // would leave a tail and fail the comparison.
    container.GetData<UserData>().Name = std::string(500, 'x');
    ASSERT_TRUE(container.Save());
    container.GetData<UserData>().Name = "Player";
    ASSERT_TRUE(container.Save());
    EXPECT_EQ(ReadText(File("UserData")), kFreshUserData);

    const ino_t before = InodeOf(File("UserData"));
    ASSERT_TRUE(container.Save());
    // Nothing changed between the two saves, yet the inode differs: each save puts a new file in
    // place of the old one. The listing below shows that no temporary file stays behind.
    EXPECT_NE(InodeOf(File("UserData")), before);
    EXPECT_EQ(ReadText(File("UserData")), kFreshUserData);
    EXPECT_EQ(testing_support::Listing(Saves()), "UserData.sav");
}

TEST_F(DataContainerTest, RegisteringAClassTwiceFailsAndKeepsTheFirstRecord) {
    DataContainer container(dir.path());
    container.RegisterSaveable(std::make_unique<UserData>());
    // Set in memory only. If the refused second registration replaced or reloaded the record, this
    // 4 would be lost.
    container.GetData<UserData>().Level = 4;
    try {
        container.RegisterSaveable(std::make_unique<UserData>());
        FAIL() << "registered twice";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "QuillonCommon.UserProfile.UserData already exist in container.");
    }
    EXPECT_EQ(container.GetData<UserData>().Level, 4);
}

TEST_F(DataContainerTest, AskingForAnUnregisteredClassFails) {
    DataContainer container(dir.path());
    container.RegisterSaveable(std::make_unique<UserData>());
    try {
        container.GetData<UserStats>();
        FAIL() << "found an unregistered record";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "not found QuillonCommon.UserProfile.UserStats in container");
    }
    // The failed request must not create a file for the class either.
    EXPECT_FALSE(fs::exists(File("UserStats")));
}

TEST_F(DataContainerTest, ADamagedFileIsKeptAsideAndTheRecordStartsFromItsDefaults) {
    // The text is the content of the damaged file, and why is a piece of the reason expected in
    // the log.
    struct Case {
        const char* name;
        std::string text;
        const char* why;
    };
    const std::string tag = std::string(R"("$type": ")") + kSampleTag + "\"";
    // The numbers lie just outside the limits: 2147483648 is INT_MAX + 1 and 9223372036854775808
    // is INT64_MAX + 1. The 200 nested brackets belong to a member that Sample does not have, so
    // the limit of 128 levels holds even for content that would be ignored.
    const Case cases[] = {
        {"empty", "", "not valid JSON"},
        {"cut short", "{" + tag + R"(, "Count": 3, "Te)", "not valid JSON"},
        {"not an object", "[1, 2]", "not a JSON object"},
        {"an unknown type", R"({"$type": "SaveSamples.Gone, CupToss", "Count": 3})",
         "unknown type 'SaveSamples.Gone, CupToss'"},
        {"an unrelated type", R"({"$type": "SaveSamples.Unrelated, CupToss", "Count": 3})",
         "is not a record of this file"},
        {"a tag that is no text", R"({"$type": 1, "Count": 3})", "a type tag was expected"},
        {"a text where a number belongs", "{" + tag + R"(, "Count": "3"})",
         "member Count: a 32-bit integer was expected, not \"3\""},
        {"past the 32-bit range", "{" + tag + R"(, "Count": 2147483648})",
         "member Count: a 32-bit integer was expected, not 2147483648 (out of range)"},
        {"below the 32-bit range", "{" + tag + R"(, "Count": -2147483649})", "out of range"},
        {"past the 64-bit range", "{" + tag + R"(, "Big": 9223372036854775808})",
         "member Big: a 64-bit integer was expected"},
        {"a fraction", "{" + tag + R"(, "Count": 1.5})",
         "member Count: a 32-bit integer was expected, not 1.5 (a fraction)"},
        {"a number where a text belongs", "{" + tag + R"(, "Text": 5})", "member Text: a text"},
        {"a number where a flag belongs", "{" + tag + R"(, "Flag": 1})", "member Flag: true or"},
        {"a dictionary that is a list", "{" + tag + R"(, "Scores": []})",
         "member Scores: an object of entries"},
        {"a key that is not a number", "{" + tag + R"(, "Scores": {"x": {"points": 1}}})",
         "member Scores.x: the key 'x' is not a 32-bit integer"},
        {"a wrong value in an entry", "{" + tag + R"(, "Scores": {"4": {"points": true}}})",
         "member Scores.4.points: a 32-bit integer"},
        {"an entry of an unrelated type",
         "{" + tag + R"(, "Scores": {"4": {"$type": "SaveSamples.Unrelated, CupToss"}}})",
         "member Scores.4: type 'SaveSamples.Unrelated, CupToss' where 'SaveSamples.Score"},
        {"nested past the limit",
         "{" + tag + R"(, "x": )" + std::string(200, '[') + std::string(200, ']') + "}",
         "nested deeper than 128 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own folder and log, so the kept copy always gets the plain .corrupt
        // name and a reason logged for an earlier case cannot satisfy this one.
        TempFolder data;
        fs::create_directories(data / "Saves");
        const fs::path file = data.path() / "Saves" / "Sample.sav";
        WriteText(file, c.text);
        engine::LogCapture caught;
        DataContainer container(data.path());
        // Makes Unrelated a known class, so its tag fails for not belonging in this file and not
        // for being unknown. It has to come before registering, which reads the file.
        container.AddRecordClass<Unrelated>();
        container.RegisterSaveable(std::make_unique<Sample>());

        // 7 and "fresh" are the defaults of Sample. Several of the texts hold a valid Count of 3
        // or a fault further on, so a record left half read would show here.
        EXPECT_EQ(container.GetData<Sample>().Count, 7);
        EXPECT_EQ(container.GetData<Sample>().Text, "fresh");
        // The damaged bytes are kept exactly, while the file itself already holds the defaults
        // again.
        EXPECT_EQ(ReadText(data.path() / "Saves" / "Sample.sav.corrupt"), c.text);
        EXPECT_EQ(ReadText(file), container.GetData<Sample>().SerializeData());
        EXPECT_TRUE(caught.Contains("Save file " + file.string() + " is unreadable ("));
        EXPECT_TRUE(caught.Contains(c.why));
    }
}

TEST_F(DataContainerTest, KeptCopiesAreNumberedAndNeverOverwritten) {
    Place("UserData", "first damage");
    // The plain name is taken, so the new copy has to go to .corrupt.1 and the older one must
    // survive.
    WriteText(Saves() / "UserData.sav.corrupt", "an older copy");
    {
        DataContainer container(dir.path());
        container.RegisterSaveable(std::make_unique<UserData>());
    }
    EXPECT_EQ(ReadText(Saves() / "UserData.sav.corrupt"), "an older copy");
    EXPECT_EQ(ReadText(Saves() / "UserData.sav.corrupt.1"), "first damage");
    EXPECT_EQ(ReadText(File("UserData")), kFreshUserData);
}

TEST_F(DataContainerTest, AFileThatCannotBeKeptAsideIsNeverOverwritten) {
    Place("UserData", "damaged");
    WriteText(Saves() / "UserData.sav.corrupt", "kept");
    // Together with the plain .corrupt this takes 1000 names, .1 to .999 included, and leaves no
    // free one for the copy.
    for (int i = 1; i < 1000; ++i)
        WriteText(Saves() / ("UserData.sav.corrupt." + std::to_string(i)), "kept");
    DataContainer container(dir.path());
    container.RegisterSaveable(std::make_unique<UserData>());
    EXPECT_EQ(container.GetData<UserData>().Name, "Player");
    // The game goes on with defaults in memory, but saving them would destroy the only copy of the
    // damaged file, so Save reports failure and leaves it alone.
    EXPECT_FALSE(container.Save());
    EXPECT_EQ(ReadText(File("UserData")), "damaged");
    EXPECT_TRUE(log.Contains("too many kept copies"));

    // Save tries again to move the file aside. It finds the gap at 500, puts the copy there and
    // can then write the record.
    fs::remove(Saves() / "UserData.sav.corrupt.500");
    EXPECT_TRUE(container.Save());
    EXPECT_EQ(ReadText(Saves() / "UserData.sav.corrupt.500"), "damaged");
    EXPECT_EQ(ReadText(File("UserData")), kFreshUserData);
}

TEST_F(DataContainerTest, SomethingOtherThanAFileInItsPlaceIsMovedAsideWhole) {
    // Makes a folder under the name of the save file. Its content has to move along with it, as
    // the check on inside.txt shows.
    fs::create_directories(File("UserData"));
    WriteText(File("UserData") / "inside.txt", "kept");
    fs::create_directories(Saves());
    // The link itself must be renamed. Following it would read from or write to its target, which
    // has nothing to do with the saves.
    fs::create_symlink("/dev/null", File("UserInventory"));
    DataContainer container(dir.path());
    container.RegisterSaveable(std::make_unique<UserData>())
        .RegisterSaveable(std::make_unique<UserInventory>());

    EXPECT_EQ(ReadText(Saves() / "UserData.sav.corrupt" / "inside.txt"), "kept");
    EXPECT_TRUE(fs::is_symlink(Saves() / "UserInventory.sav.corrupt"));
    EXPECT_TRUE(fs::exists("/dev/null"));
    EXPECT_EQ(ReadText(File("UserData")), kFreshUserData);
    EXPECT_EQ(ReadText(File("UserInventory")), kFreshInventory);
    EXPECT_TRUE(log.Contains("not a regular file"));
}

TEST_F(DataContainerTest, AFileMayHoldARecordOfADerivedClass) {
    Place("Sample", R"({"$type": "SaveSamples.DerivedSample, CupToss", "Count": 2, "Extra": 9})");
    DataContainer container(dir.path());
    // Must come before registering: the file is read there, and without this the tag would be
    // unknown and the file set aside as damaged.
    container.AddRecordClass<DerivedSample>();
    container.RegisterSaveable(std::make_unique<Sample>());
    // The container is asked for the base class but holds the class named in the file, so Extra is
    // not lost.
    auto* derived = dynamic_cast<DerivedSample*>(&container.GetData<Sample>());
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->Count, 2);
    EXPECT_EQ(derived->Extra, 9);

    ASSERT_TRUE(container.Save());
    const std::string saved = ReadText(File("Sample"));
    // Saving goes by the actual class of the object, so the derived tag and its extra member are
    // written back.
    EXPECT_TRUE(saved.starts_with("{\n  \"$type\": \"SaveSamples.DerivedSample, CupToss\",\n"))
        << saved;
    EXPECT_NE(saved.find("\"Extra\": 9"), std::string::npos) << saved;
}

TEST_F(DataContainerTest, LoadAllReadsEveryRecordAgain) {
    DataContainer container(dir.path());
    container.RegisterSaveable(std::make_unique<UserData>())
        .RegisterSaveable(std::make_unique<Sample>());
    container.GetData<UserData>().Level = 5;
    container.GetData<Sample>().Count = 5;
    Place("Sample", std::string(R"({"$type": ")") + kSampleTag + R"(", "Count": 8})");
    container.LoadAll();
    // The 5 was never saved, so it gives way to the 0 in the file written at registration. LoadAll
    // drops all unsaved changes.
    EXPECT_EQ(container.GetData<UserData>().Level, 0);
    EXPECT_EQ(container.GetData<Sample>().Count, 8);
}

TEST_F(DataContainerTest, ASavesFolderThatCannotBeMadeIsNoReasonToStop) {
    // A regular file blocks the folder's name. It is neither removed nor replaced; records then
    // live in memory only, and Save returns false instead of throwing.
    WriteText(dir / "Saves", "a file where the folder belongs");
    DataContainer container(dir.path());
    container.RegisterSaveable(std::make_unique<UserData>());
    EXPECT_EQ(container.GetData<UserData>().Name, "Player");
    EXPECT_FALSE(container.Save());
    EXPECT_EQ(ReadText(dir / "Saves"), "a file where the folder belongs");
    EXPECT_TRUE(log.Contains("Cannot create the save folder"));
}

TEST(SaveTypeTagsTest, DictionaryTagsNameEveryTypeArgument) {
    using QuillonCommon::Common::Types::SerializableDictionary;
    using QuillonCommon::SaveSystem::SaveCodec;
    // The extra parentheses keep the commas of the template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ((SaveCodec<SerializableDictionary<int, bool>>::Tag()),
              "QuillonCommon.Common.Types.SerializableDictionary`2[[int32, std],[bool, std]], "
              "QuillonCommon");
    EXPECT_EQ((SaveCodec<SerializableDictionary<std::string, SaveSamples::Score>>::Tag()),
              "QuillonCommon.Common.Types.SerializableDictionary`2[[string, std],"
              "[SaveSamples.Score, CupToss]], QuillonCommon");
    // A custom storage class counts as a type argument too, so the number after the backquote
    // rises from 2 to 3 and the storage's own tag is added to the list.
    EXPECT_EQ((SaveCodec<SerializableDictionary<int, int64_t, SaveSamples::CountStorage>>::Tag()),
              "QuillonCommon.Common.Types.SerializableDictionary`3[[int32, std],[int64, std],"
              "[SaveSamples.CountStorage, CupToss]], QuillonCommon");
}
