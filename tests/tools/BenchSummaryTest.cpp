/*
 * Follows benchmark goals from text to summary table: ReadGoals turns tab-separated lines into
 * rows and collects a message for those it cannot read, BenchResults gathers parsed reports,
 * Summarize sets each row against them, and FormatTable prints the outcome. The reports are short
 * JSON texts held here, so no benchmark runs. Reports have to be added to the results before
 * Summarize is called. Durations and reports with non-finite numbers also have tests of their own.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/BenchSummary.h"

using namespace tools;

namespace {

// A report as Google Benchmark writes it with repetitions and aggregates
// only: a manual-time benchmark with counters (its cv in percent), a plain
// one in microseconds, and one of a single repetition (runs, no aggregates).
const char* const kReport = R"({
  "context": {"date": "2026-12-25"},
  "benchmarks": [
    {"name": "Frame/InFlight/manual_time_median", "run_name": "Frame/InFlight/manual_time",
     "run_type": "aggregate", "aggregate_name": "median", "real_time": 12.0, "time_unit": "us",
     "p50": 1.1e-05},
    {"name": "Frame/InFlight/manual_time_cv", "run_name": "Frame/InFlight/manual_time",
     "run_type": "aggregate", "aggregate_name": "cv", "aggregate_unit": "percentage",
     "real_time": 0.04, "time_unit": "us", "p50": 0.02},
    {"name": "Sweep/Own_median", "run_name": "Sweep/Own", "run_type": "aggregate",
     "aggregate_name": "median", "real_time": 1500.0, "time_unit": "ns"},
    {"name": "Sweep/Own_cv", "run_name": "Sweep/Own", "run_type": "aggregate",
     "aggregate_name": "cv", "real_time": 0.03, "time_unit": "ns"},
    {"name": "Sweep/Bullet_median", "run_name": "Sweep/Bullet", "run_type": "aggregate",
     "aggregate_name": "median", "real_time": 1.0, "time_unit": "us"},
    {"name": "Sweep/Bullet_cv", "run_name": "Sweep/Bullet", "run_type": "aggregate",
     "aggregate_name": "cv", "real_time": 0.04, "time_unit": "us"},
    {"name": "Memory/Long/iterations:1", "run_name": "Memory/Long/iterations:1",
     "run_type": "iteration", "real_time": 900.0, "time_unit": "ms", "growth_kb": 8},
    {"name": "Broken", "run_name": "Broken", "run_type": "iteration", "error_occurred": true,
     "error_message": "no drag aims as intended"}
  ]
})";

BenchResults Results() {
    BenchResults results;
    results.Add(nlohmann::json::parse(kReport));
    return results;
}

TEST(BenchSummaryTest, EachKindOfGoalIsReadFromTheReport) {
    // Rows and expectations are matched by position, so a new goal needs an entry at the same
    // place in both lists. A goal may leave out the suffix of a run name: Frame/InFlight finds
    // Frame/InFlight/manual_time, and Memory/Long finds Memory/Long/iterations:1.
    const std::string goals =
        "# what\tgoal\tkind\tbenchmark\n"
        "frame warm\t15us\ttime\tFrame/InFlight/manual_time\n"
        "frame p50, named without the suffix\t10us\tcounter:p50\tFrame/InFlight\n"
        "own sweep vs Bullet's\t1.3\tratio\tSweep/Own\tSweep/Bullet\n"
        "memory growth\t16\tcounter:growth_kb\tMemory/Long\n"
        "\n"
        "a benchmark no program ran\t1ms\ttime\tNobody/RanThis\n"
        "a benchmark that failed\t1ms\ttime\tBroken\n";
    std::vector<std::string> errors;
    const std::vector<GoalRow> rows = ReadGoals(goals, "gameplay.tsv", errors);
    EXPECT_TRUE(errors.empty());
    // Eight lines give six rows: the one starting with # and the blank one are skipped without an
    // error.
    ASSERT_EQ(rows.size(), 6u);

    struct Expected {
        const char* median;
        const char* status;
        const char* noise;
    };
    // Medians below their goal are met. The p50 counter is in seconds, so 1.1e-05 shows as 11 us
    // and misses 10us. The ratio brings both medians to one unit, 1500 ns / 1 us = 1.50, over 1.3,
    // and its noise joins both cvs: sqrt(0.03^2 + 0.04^2) = 5.0%. Memory/Long has a single run and
    // no cv, hence the dash. A benchmark that failed counts as not run.
    const std::vector<Expected> expected = {
        {"12 us", "met", "4.0%"}, {"11 us", "MISSED", "2.0%"}, {"1.50", "MISSED", "5.0%"},
        {"8", "met", "-"},        {"-", "not run", "-"},       {"-", "not run", "-"},
    };
    const std::vector<SummaryRow> summary = Summarize(rows, Results());
    ASSERT_EQ(summary.size(), expected.size());
    for (size_t i = 0; i < summary.size(); ++i) {
        SCOPED_TRACE(summary[i].what);
        EXPECT_EQ(summary[i].goal, rows[i].goal);
        EXPECT_EQ(summary[i].median, expected[i].median);
        EXPECT_EQ(summary[i].status, expected[i].status);
        EXPECT_EQ(summary[i].noise, expected[i].noise);
    }
    // The columns are what, median, goal, status and noise, and a goal without a result still gets
    // its line.
    EXPECT_NE(FormatTable(summary).find("| a benchmark no program ran | - | 1ms | not run | - |"),
              std::string::npos);
}

TEST(BenchSummaryTest, MalformedGoalRowsAreReportedWithTheirLine) {
    const std::string goals =
        "ok\t30us\ttime\tA\n"
        "no unit\t30\ttime\tA\n"
        "ratio of one\t1.3\tratio\tA\n"
        "unknown kind\t1\tmean\tA\n"
        "spaces, not tabs 30us time A\n";
    std::vector<std::string> errors;
    const std::vector<GoalRow> rows = ReadGoals(goals, "x.tsv", errors);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].what, "ok");
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0].rfind("x.tsv:2: ", 0), 0u) << errors[0];
    EXPECT_EQ(errors[3].rfind("x.tsv:5: ", 0), 0u) << errors[3];
}

TEST(BenchSummaryTest, DurationsInEveryUnit) {
    // Results are in seconds. The number and its unit must both be there with nothing between
    // them, so "30", "us" and "3 ms" give no value.
    const std::vector<std::pair<const char*, std::optional<double>>> cases = {
        {"800ns", 800e-9}, {"30us", 30e-6},      {"30µs", 30e-6},      {"1.5ms", 1.5e-3},
        {"2s", 2.0},       {"30", std::nullopt}, {"us", std::nullopt}, {"3 ms", std::nullopt}};
    for (const auto& [text, seconds] : cases) {
        SCOPED_TRACE(text);
        const std::optional<double> parsed = ParseDuration(text);
        ASSERT_EQ(parsed.has_value(), seconds.has_value());
        if (seconds) {
            EXPECT_DOUBLE_EQ(*parsed, *seconds);
        }
    }
}

}  // namespace

TEST(BenchSummaryTest, NonFiniteAggregatesReadAsMissingAndTheRestOfTheReportStands) {
    // The shape Google Benchmark gives a counter that is 0 in every repetition.
    const std::string report = R"({"benchmarks": [
      {"name": "Frame/Still_median", "run_name": "Frame/Still", "run_type": "aggregate",
       "aggregate_name": "median", "real_time": 3.0, "time_unit": "ms", "passes": 0},
      {"name": "Frame/Still_cv", "run_name": "Frame/Still", "run_type": "aggregate",
       "aggregate_name": "cv", "real_time": 0.05, "time_unit": "ms", "passes": NaN,
       "label": "NaN inf \"quoted\""},
      {"name": "Frame/Wild_median", "run_name": "Frame/Wild", "run_type": "aggregate",
       "aggregate_name": "median", "real_time": 1.0, "time_unit": "ms", "spread": -inf}
    ]})";
    // JSON has no NaN or infinity, so a strict parser would refuse the whole report. ParseReport
    // reads them as null, the sign of -inf included, and leaves the same words alone inside a
    // quoted string.
    const nlohmann::json parsed = ParseReport(report);
    ASSERT_FALSE(parsed.is_discarded());
    EXPECT_EQ(parsed["benchmarks"][1]["label"], "NaN inf \"quoted\"");
    EXPECT_TRUE(parsed["benchmarks"][2]["spread"].is_null());

    BenchResults results;
    results.Add(parsed);
    std::vector<std::string> errors;
    const auto rows = ReadGoals(
        "still frame\t6ms\ttime\tFrame/Still\n"
        "passes\t1\tcounter:passes\tFrame/Still\n",
        "render.tsv", errors);
    const std::vector<SummaryRow> summary = Summarize(rows, results);
    ASSERT_EQ(summary.size(), 2u);
    EXPECT_EQ(summary[0].status, "met");
    EXPECT_EQ(summary[0].noise, "5.0%");
    // The median of 0 is within the goal of 1; the null cv shows as a dash and does not spoil the
    // row.
    EXPECT_EQ(summary[1].status, "met");
    EXPECT_EQ(summary[1].noise, "-");
    // Text that is not JSON gives a discarded value, not an exception.
    EXPECT_TRUE(ParseReport("not a report").is_discarded());
}
