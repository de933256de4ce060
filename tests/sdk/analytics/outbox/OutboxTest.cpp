/*
 * Checks how events travel from Append, through pending bytes in memory, to lines of JSON in a
 * file under the Outbox folder. Frames write at a limited rate, while a flush, a loss of focus, a
 * pause, a shutdown or the outbox's end writes at once. A file that would pass its cap is renamed
 * with a number, and two such old files are kept. The tests read the results back from disk, so
 * each one first has to bring about a write.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/analytics/outbox/Outbox.h"
#include "tests/support/JsonLines.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::ReadJsonLines;

// Gives wall-clock milliseconds since the epoch, the same unit as a line's time, so the two can be
// compared directly.
int64_t NowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

class OutboxTest : public ::testing::Test {
protected:
    engine::Engine engine;
    testing_support::TempFolder data;

    // The suffix picks a rotated file: none is the one being written, \".1\" the newest old one
    // and \".2\" the oldest.
    std::filesystem::path File(const std::string& suffix = "") const {
        return data.path() / "Outbox" / ("net.jsonl" + suffix);
    }
    size_t LinesIn(const std::string& suffix = "") const {
        return ReadJsonLines(File(suffix)).size();
    }
};

TEST_F(OutboxTest, LinesReadBackWithTheExactEventsAndTypedParams) {
    // Taken before the first append; together with a second reading after the file is read, it
    // brackets the recorded time without needing a fake clock.
    const int64_t before = NowMillis();
    {
        sdk::Outbox outbox(engine, data.path(), "net");
        outbox.Append("session_start", {{"flag", true},
                                        {"session_id", int32_t{5}},
                                        {"event_timestamp", int64_t{1767225600123}},
                                        {"ratio", 0.1f},
                                        {"precise", 2.5e-9},
                                        {"text", std::string("say \"hi\"\n\xc3\xa9")},
                                        {"bad", std::string("\xff\xfe")}});
        outbox.Append("empty", {});
        outbox.Flush();
    }
    const auto lines = ReadJsonLines(File());
    ASSERT_EQ(lines.size(), 2u);
    const auto& first = lines[0];
    ASSERT_TRUE(first["time"].is_number_integer());
    EXPECT_GE(first["time"].get<int64_t>(), before);
    EXPECT_LE(first["time"].get<int64_t>(), NowMillis());
    EXPECT_EQ(first["event"], "session_start");
    const auto& params = first["params"];
    // Parameters must come back in the order they were passed. Sorted by name, \"bad\" would come
    // first.
    std::vector<std::string> names;
    for (const auto& [name, value] : params.items()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"flag", "session_id", "event_timestamp", "ratio",
                                               "precise", "text", "bad"}));
    EXPECT_TRUE(params["flag"].is_boolean());
    EXPECT_EQ(params["flag"], true);
    EXPECT_TRUE(params["session_id"].is_number_integer());
    EXPECT_EQ(params["session_id"], 5);
    EXPECT_EQ(params["event_timestamp"].get<int64_t>(), 1767225600123);
    EXPECT_TRUE(params["ratio"].is_number_float());
    // A float of 0.1 widened to double is about 0.100000001, which would not equal 0.1. The line
    // must therefore hold the float's short decimal form, not its widened value.
    EXPECT_EQ(params["ratio"].get<double>(), 0.1);
    EXPECT_EQ(params["precise"].get<double>(), 2.5e-9);
    EXPECT_EQ(params["text"], "say \"hi\"\n\xc3\xa9");
    // Bytes that are no text come out as replacement characters, never as an error.
    EXPECT_EQ(params["bad"], "\xef\xbf\xbd\xef\xbf\xbd");
    EXPECT_EQ(lines[1]["event"], "empty");
    EXPECT_TRUE(lines[1]["params"].is_object());
    EXPECT_TRUE(lines[1]["params"].empty());
    EXPECT_FALSE(lines[0].contains("valueToSum"));
}

TEST_F(OutboxTest, LinesAreWrittenAtMostOnceASecondOfFrames) {
    sdk::Outbox outbox(engine, data.path(), "net");
    outbox.Append("a", {});
    EXPECT_FALSE(std::filesystem::exists(File()));
    engine.Step(0.1f);  // nothing written yet: the first write is not held back
    EXPECT_EQ(LinesIn(), 1u);
    outbox.Append("b", {});
    // Eight frames add 0.8 s since the last write, so \"b\" must still be pending; the two frames
    // after the check bring it to 1.0 s and let it out.
    engine.StepFrames(8, 0.1f);
    EXPECT_EQ(LinesIn(), 1u);
    EXPECT_GT(outbox.PendingBytes(), 0u);
    engine.StepFrames(2, 0.1f);
    EXPECT_EQ(LinesIn(), 2u);
    // A flush writes at once and starts the second again.
    outbox.Append("c", {});
    outbox.Flush();
    EXPECT_EQ(LinesIn(), 3u);
    outbox.Append("d", {});
    // Counted from the flush, nine frames make 0.9 s and hold \"d\" back; the tenth completes the
    // second.
    engine.StepFrames(9, 0.1f);
    EXPECT_EQ(LinesIn(), 3u);
    engine.StepFrames(1, 0.1f);
    EXPECT_EQ(LinesIn(), 4u);
}

TEST_F(OutboxTest, FocusLossPauseQuitAndTheEndOfTheOutboxWriteAtOnce) {
    const std::function<void(engine::Engine&)> moments[] = {
        [](engine::Engine& e) { e.NotifyFocus(false); },
        [](engine::Engine& e) { e.NotifyPause(true); },
        [](engine::Engine& e) { e.Shutdown(); },
    };
    for (const auto& moment : moments) {
        testing_support::TempFolder folder;
        // A fresh engine for each moment, because one of them shuts the engine down and the write
        // timer must start anew.
        engine::Engine local;
        sdk::Outbox outbox(local, folder.path(), "net");
        outbox.Append("first", {});
        // This frame writes \"first\" and starts the one-second wait, so \"second\" can reach the
        // file only through the moment itself. The outbox is still alive when the file is read, so
        // its end cannot be the cause.
        local.Step(0.1f);
        outbox.Append("second", {});
        moment(local);
        EXPECT_EQ(ReadJsonLines(folder.path() / "Outbox" / "net.jsonl").size(), 2u);
    }
    {
        sdk::Outbox outbox(engine, data.path(), "net");
        // No frame is stepped and nothing is flushed, which leaves the destructor as the one thing
        // that can write this line.
        outbox.Append("kept", {});
    }
    EXPECT_EQ(LinesIn(), 1u);
}

TEST_F(OutboxTest, AFullFileIsRotatedKeepingExactlyTwoOldFilesOfWholeLines) {
    sdk::Outbox outbox(engine, data.path(), "net", {.maxFileBytes = 1000});
    int next = 0;
    // Twelve rounds of 7 make 84 events, numbered 0 to 83. Their padding alone is 84 * 40 = 3360
    // bytes, more than three files of 1000 can hold, so the oldest lines have to go.
    for (int round = 0; round < 12; ++round) {
        for (int i = 0; i < 7; ++i)
            outbox.Append("e", {{"n", next++}, {"pad", std::string(40, 'x')}});
        outbox.Flush();
    }
    EXPECT_FALSE(std::filesystem::exists(File(".3")));
    // Oldest to newest, the kept lines are the latest ones, none missing in between.
    std::vector<int> seen;
    for (const char* suffix : {".2", ".1", ""}) {
        ASSERT_TRUE(std::filesystem::exists(File(suffix))) << suffix;
        EXPECT_LE(std::filesystem::file_size(File(suffix)), 1000u) << suffix;
        for (const auto& line : ReadJsonLines(File(suffix))) seen.push_back(line["params"]["n"]);
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), next - 1);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], seen[i - 1] + 1);
    // The old files were full: the line after each would not have fitted.
    for (const auto& [old, newer] : {std::pair{".2", ".1"}, std::pair{".1", ""}}) {
        std::string nextLine;
        std::getline(std::ifstream(File(newer)), nextLine);
        // The 1 stands for the newline that getline strips. The first line of the newer file is
        // the very line that forced the rotation.
        EXPECT_GT(std::filesystem::file_size(File(old)) + nextLine.size() + 1, 1000u) << old;
    }
}

TEST_F(OutboxTest, TheCapIsOneMebibyteAndAppliesToWhatWasAlreadyThere) {
    {
        sdk::Outbox outbox(engine, data.path(), "net");
        const std::string pad(1000, 'y');
        // 900 lines of a little over 1000 bytes stay below the cap of 1048576, so no rotation is
        // due yet.
        for (int i = 0; i < 900; ++i) outbox.Append("e", {{"pad", pad}});
    }
    EXPECT_FALSE(std::filesystem::exists(File(".1")));
    const auto size = std::filesystem::file_size(File());
    {
        // A later run appends to the same file and rotates when it would pass the cap.
        sdk::Outbox outbox(engine, data.path(), "net");
        const std::string pad(1000, 'y');
        // Another 200 lines bring the total past 1100000 bytes, which must cause a rotation that
        // counts the bytes of the earlier run.
        for (int i = 0; i < 200; ++i) outbox.Append("e", {{"pad", pad}});
    }
    ASSERT_TRUE(std::filesystem::exists(File(".1")));
    // All lines have the same length, so size / 900 is the length of one, and 1100 of them across
    // both files means the rotation lost nothing.
    EXPECT_EQ(std::filesystem::file_size(File(".1")) + std::filesystem::file_size(File()),
              size / 900 * 1100);
    EXPECT_LE(std::filesystem::file_size(File(".1")), 1u << 20);
}

TEST_F(OutboxTest, AWriteErrorIsLoggedOnceAndNeverThrown) {
    // A plain file stands where the data folder should be, so the Outbox folder cannot be created
    // beneath it.
    testing_support::WriteText(data.path() / "file", "not a folder");
    engine::LogCapture log;
    sdk::Outbox outbox(engine, data.path() / "file", "net");
    // More than the log's own repeat count, which would write the line again at the 10th.
    for (int i = 0; i < 12; ++i) {
        outbox.Append("e", {});
        EXPECT_NO_THROW(outbox.Flush());
    }
    // Lines that could not be written are let go; kept, they would pile up in memory with every
    // failed flush.
    EXPECT_EQ(outbox.PendingBytes(), 0u);
    int errors = 0;
    for (const auto& [level, text] : log.Lines()) errors += level == engine::LogLevel::Error;
    EXPECT_EQ(errors, 1);
}

TEST_F(OutboxTest, ANetworkNameMustBeAPlainFileName) {
    // The name becomes part of a path, so separators are refused, and so are dots and spaces.
    // Hyphens, underscores and digits pass.
    for (const char* bad : {"", "../net", "a/b", "net.jsonl", "a b"})
        EXPECT_THROW(sdk::Outbox(engine, data.path(), bad), std::invalid_argument) << bad;
    EXPECT_NO_THROW(sdk::Outbox(engine, data.path(), "social-app_events2"));
}

}  // namespace
