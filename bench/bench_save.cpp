// The save files: one Save() of every record the game registers (UserInventory
// with a wallet and a shop's worth of owned items, UserData) on the data
// folder's disk, with each file flushed to it and, to see the work besides the
// flushes, without; and registering the records from their files, as a start
// does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/RealGame.h"
#include "common/profile/Currencies.h"
#include "common/profile/UserData.h"
#include "common/profile/UserInventory.h"
#include "common/save/DataContainer.h"
#include "engine/platform/AtomicFile.h"

namespace {

using QuillonCommon::SaveSystem::DataContainer;
using QuillonCommon::UserProfile::Currencies;
using QuillonCommon::UserProfile::UserData;
using QuillonCommon::UserProfile::UserInventory;

const std::filesystem::path kDisk = std::filesystem::temp_directory_path();
constexpr int kOwnedItems = 40;

void RegisterRecords(DataContainer& container) {
    container.RegisterSaveable(std::make_unique<UserInventory>())
        .RegisterSaveable(std::make_unique<UserData>());
}

void FillRecords(DataContainer& container) {
    auto& inventory = container.GetData<UserInventory>();
    inventory.AddItem(Currencies::COINS, 1250);
    inventory.AddItem(Currencies::KEYS, 3);
    for (int i = 0; i < kOwnedItems; ++i) inventory.AddItem("skin_" + std::to_string(i), 1);
    container.GetData<UserData>().SkinId = "skin_7";
}

void SaveAll(benchmark::State& state, bool flush) {
    bench::DataFolder folder(kDisk);
    DataContainer container(folder.path());
    RegisterRecords(container);
    FillRecords(container);
    engine::AtomicFile::SetSyncForBenchmarks(flush);
    for (auto _ : state) {
        container.GetData<UserInventory>().AddItem(Currencies::COINS, 1);
        if (!container.Save()) {
            state.SkipWithError("a save file was not written");
            break;
        }
    }
    engine::AtomicFile::SetSyncForBenchmarks(true);
}
BENCHMARK_CAPTURE(SaveAll, flushed, true)->Name("Save/AllRecords")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SaveAll, unflushed, false)
    ->Name("Save/AllRecordsWithoutFlush")
    ->Unit(benchmark::kMicrosecond);

void RegisterFromFiles(benchmark::State& state) {
    bench::DataFolder folder(kDisk);
    {
        DataContainer first(folder.path());
        RegisterRecords(first);
        FillRecords(first);
        first.Save();
    }
    for (auto _ : state) {
        DataContainer container(folder.path());
        RegisterRecords(container);
        benchmark::DoNotOptimize(&container.GetData<UserData>());
    }
}
BENCHMARK(RegisterFromFiles)->Name("Save/RegisterFromFiles")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
