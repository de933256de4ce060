#pragma once
// The benchmark summary: the goal rows of bench/goals/*.tsv checked against
// Google Benchmark's JSON reports. A goal row is tab-separated,
//
//   what <TAB> goal <TAB> kind <TAB> benchmark [<TAB> benchmark2]
//
// kind `time`: the median real time of `benchmark`, goal a maximum such as
// 30us, 6ms, 800ns or 1.5s; `ratio`: the median real time of `benchmark` over
// that of `benchmark2`, goal a plain maximum; `counter:NAME`: the median of
// the user counter NAME (in seconds when the goal has a unit). Lines starting
// with '#' and blank lines are skipped. Each row gives its median, the goal,
// met or MISSED (or "not run" when a report lacks the benchmark) and the noise:
// the coefficient of variation of the repetitions (of both, combined, for a ratio).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tools {

struct GoalRow {
    std::string what;
    std::string goal;
    std::string kind;
    std::string benchmark;
    std::string benchmark2;
};

struct SummaryRow {
    std::string what;
    std::string median;
    std::string goal;
    std::string status;  // "met", "MISSED" or "not run"
    std::string noise;
};

// Seconds in "30us", "6ms", "800ns", "1.5s" ("µs" too); nullopt without a known unit.
std::optional<double> ParseDuration(std::string_view text);

// The rows of one goals file; a malformed line adds "<file>:<line>: why" to `errors`.
std::vector<GoalRow> ReadGoals(std::string_view text, const std::string& file,
                               std::vector<std::string>& errors);

// A report as Google Benchmark writes it. It prints a counter's undefined
// aggregate (the cv of a counter that is always 0) as a bare NaN, which is not
// JSON: such values read as null. Discarded when the text is no report at all.
nlohmann::json ParseReport(std::string_view text);

class BenchResults {
public:
    // Takes the benchmarks of one report (Google Benchmark's JSON output).
    void Add(const nlohmann::json& report);

    struct Figure {
        double median = 0;         // seconds for times, the counter's own value otherwise
        std::optional<double> cv;  // a fraction (0.05 for 5 %)
    };
    // The median real time of `benchmark` (counter empty) or of its counter.
    std::optional<Figure> Find(const std::string& benchmark, const std::string& counter) const;

private:
    std::vector<nlohmann::json> runs_;
};

std::vector<SummaryRow> Summarize(const std::vector<GoalRow>& goals, const BenchResults& results);

// A Markdown table: what | median | goal | met | noise.
std::string FormatTable(const std::vector<SummaryRow>& rows);

}  // namespace tools
