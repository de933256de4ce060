/*
 * Checks how repeated errors are thinned out in the log. A LogCapture collects the lines written
 * while it is the current sink. An error text is written in full the first time and then counted,
 * with a line at 10, 100 and 1000 occurrences and a total on flush. Counts are kept per text, and
 * info lines are written each time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

namespace {

std::vector<std::string> Texts(const LogCapture& capture) {
    std::vector<std::string> out;
    for (const auto& [level, line] : capture.Lines()) out.push_back(line);
    return out;
}

TEST(LogTest, AnErrorThatComesEveryFrameIsWrittenOnceThenCounted) {
    LogCapture capture;
    for (int frame = 0; frame < 1234; ++frame) {
        Log::Error("SphereCastAll: radius must be finite");
        if (frame == 2) Log::Error("Raycast: direction not zero");
    }
    Log::Info("level done");
    Log::Info("level done");
    EXPECT_EQ(Texts(capture), (std::vector<std::string>{
                                  "SphereCastAll: radius must be finite",
                                  "Raycast: direction not zero",
                                  "SphereCastAll: radius must be finite (10 times so far)",
                                  "SphereCastAll: radius must be finite (100 times so far)",
                                  "SphereCastAll: radius must be finite (1000 times so far)",
                                  "level done",
                                  "level done",
                              }));

    Log::FlushRepeats();
    // Seven lines were there before, so the flush adds just one: the Raycast error came only once
    // and gets no total.
    ASSERT_EQ(capture.Lines().size(), 8u);
    EXPECT_EQ(
        capture.Lines().back(),
        std::make_pair(LogLevel::Error,
                       std::string("SphereCastAll: radius must be finite (1234 times in all)")));
    // Counted errors are forgotten once flushed: the next one is written in full.
    Log::Error("Raycast: direction not zero");
    EXPECT_EQ(Texts(capture).back(), "Raycast: direction not zero");
}

TEST(LogTest, ACountIsWrittenBeforeTheSinkChanges) {
    std::vector<std::string> outer;
    {
        LogCapture capture;
        for (int i = 0; i < 3; ++i) Log::Error("no fill");
        {
            // Changing the sink first flushes the count of 3 to the outer capture. The same text
            // then counts as new and reaches the inner one in full.
            LogCapture inner;
            Log::Error("no fill");
            EXPECT_EQ(Texts(inner), std::vector<std::string>{"no fill"});
        }
        outer = Texts(capture);
    }
    EXPECT_EQ(outer, (std::vector<std::string>{"no fill", "no fill (3 times in all)"}));
}

}  // namespace
