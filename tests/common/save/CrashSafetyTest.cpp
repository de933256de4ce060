/*
 * Kills a process at random moments while it saves and checks that each save file still holds one
 * complete version. A single number n fixes the whole content of both records, so a file can be
 * checked by reading n from it, building version n again and comparing the text. Each forked child
 * continues from the version on disk, so the numbers may stand still or grow between kills but
 * must not fall. The two files are judged apart, because a kill may land between their writes.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "common/profile/UserData.h"
#include "common/profile/UserInventory.h"
#include "common/save/DataContainer.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "tests/support/TempFolder.h"

using QuillonCommon::SaveSystem::DataContainer;
using QuillonCommon::UserProfile::UserData;
using QuillonCommon::UserProfile::UserInventory;
using testing_support::ReadText;
using testing_support::TempFolder;

namespace {

// Version n of both records; their sizes go up and down with n, so a file
// that was cut short or written over a longer one would show.
void Apply(int n, UserData& data, UserInventory& inventory) {
    // The name has 299 stars at n = 299 and none at 300; the inventory gains 19 extra items at n =
    // 19 and none at 20. These drops are where leftovers of a longer file would show.
    data.Name = "Player" + std::string(static_cast<size_t>(n % 300), '*');
    data.Level = n;
    // Clears what the version before added; without it the items of version 19 would stay in
    // version 20, and the text would no longer depend on n alone.
    inventory.InitDefaultData();
    inventory.AddItem("coins", n);
    for (int i = 0; i < n % 20; ++i) inventory.AddItem("item_" + std::to_string(i), i);
}

void RegisterBoth(DataContainer& container) {
    container.RegisterSaveable(std::make_unique<UserInventory>())
        .RegisterSaveable(std::make_unique<UserData>());
}

// Runs until killed: each round changes the records to the next version and saves.
[[noreturn]] void SaveForever(const std::filesystem::path& folder) {
    DataContainer container(folder);
    RegisterBoth(container);
    // Registering has read the files, so Level is the last version saved there. If a kill left the
    // inventory one version ahead, that version is simply written again, so neither file goes
    // backwards.
    for (int n = container.GetData<UserData>().Level + 1;; ++n) {
        Apply(n, container.GetData<UserData>(), container.GetData<UserInventory>());
        container.Save();
    }
}

// The version a file holds, or -1 when it holds no version whole.
int VersionIn(const std::string& text, const char* countMember, bool inventory) {
    // With exceptions turned off, broken text gives a discarded value, which is not an object and
    // so ends as -1 below.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    const auto* count = json.is_object() ? &json : nullptr;
    if (count && inventory)
        count = json.contains("_inventoryItems") ? &json["_inventoryItems"] : nullptr;
    if (!count || !count->contains(countMember) || !(*count)[countMember].is_number_integer())
        return -1;
    const int n = (*count)[countMember].get<int>();
    // The number alone proves little, as valid JSON could still mix two versions. Version n is
    // built from fresh records and must match the text byte for byte.
    UserData data;
    data.InitDefaultData();
    UserInventory items;
    Apply(n, data, items);
    return text == (inventory ? items.SerializeData() : data.SerializeData()) ? n : -1;
}

}  // namespace

TEST(SaveCrashSafetyTest, AProcessKilledWhileSavingLeavesEveryFileWholeOldOrNew) {
    TempFolder dir;
    const engine::LogCapture quiet;  // the removed temporaries
    {
        // Version 0 is written without interruption, so both files exist before the first kill and
        // a missing file later counts as damage.
        DataContainer first(dir.path());
        RegisterBoth(first);
        Apply(0, first.GetData<UserData>(), first.GetData<UserInventory>());
        ASSERT_TRUE(first.Save());
    }
    const auto saves = dir.path() / "Saves";
    // The fixed seed repeats the same waits on each run, although the point a child has reached
    // after a wait still varies.
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> waitMicros(500, 40000);
    int lastData = 0, lastInventory = 0;
    for (int kill = 0; kill < 60; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never returns from this call, so it cannot run the rest of the test as a
        // second copy.
        if (child == 0) SaveForever(dir.path());
        std::this_thread::sleep_for(std::chrono::microseconds(waitMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure the child is gone before its files are read, and leaves no zombie
        // behind.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself";

        const int data = VersionIn(ReadText(saves / "UserData.sav"), "Level", false);
        const int inventory = VersionIn(ReadText(saves / "UserInventory.sav"), "coins", true);
        // Damage is reported as -1, so this one comparison catches a broken file as well as a
        // return to an older version. Equal is allowed: a child may be killed before it finishes a
        // save.
        ASSERT_GE(data, lastData) << "UserData.sav after kill " << kill << ":\n"
                                  << ReadText(saves / "UserData.sav");
        ASSERT_GE(inventory, lastInventory) << "UserInventory.sav after kill " << kill << ":\n"
                                            << ReadText(saves / "UserInventory.sav");
        lastData = data;
        lastInventory = inventory;
        // As the next start would: what a killed write left behind goes.
        engine::AtomicFile::RemoveStaleTemporaries(saves);
        EXPECT_EQ(testing_support::Listing(saves), "UserData.sav UserInventory.sav");
    }
    // If no child ever completed a save, every check in the loop would pass on version 0 alone.
    EXPECT_GT(lastData, 0) << "no save finished between the kills";
}
