/*
 * Checks benchmark goals against Google Benchmark's JSON reports and writes the verdicts as a
 * Markdown table. ReadGoals turns the goal text into rows, while ParseReport makes JSON of a
 * report and BenchResults::Add keeps its runs that had no error. Summarize looks up the figures
 * for each goal with Find and compares them, and FormatTable prints the outcome. Times are held in
 * seconds and go back to the goal's own unit only for display. Summarize reads the goals' numbers
 * without testing them, so its rows must have passed ReadGoals.
 */
#include "tools/BenchSummary.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include <fmt/format.h>

namespace tools {
namespace {

// A suffix as written after a number, and how many seconds one such unit lasts.
struct Unit {
    std::string_view suffix;
    double seconds;
};
constexpr Unit kUnits[] = {{"ns", 1e-9}, {"us", 1e-6}, {"µs", 1e-6}, {"ms", 1e-3}, {"s", 1.0}};

// Accepts a number only when it fills the whole text: "1.5" gives 1.5, while "1.5x", " 1.5" and
// "+1.5" give nothing. The decimal point doesn't depend on the locale.
std::optional<double> ParseNumber(std::string_view text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// The unit a goal is written in ("us" for "30us"); none for a plain number.
std::optional<Unit> UnitOf(std::string_view goal) {
    // "30us" ends in "s" as well as "us", but "30u" is no number, so testing what stands before
    // the suffix picks the right unit whatever the table's order.
    for (const Unit& unit : kUnits)
        if (goal.size() > unit.suffix.size() && goal.ends_with(unit.suffix) &&
            ParseNumber(goal.substr(0, goal.size() - unit.suffix.size())))
            return unit;
    return std::nullopt;
}

// Matches the whole unit name of a report; a run with an unknown unit gives no figure instead of a
// wrongly scaled one.
std::optional<double> TimeUnitSeconds(std::string_view unit) {
    for (const Unit& u : kUnits)
        if (u.suffix == unit) return u.seconds;
    return std::nullopt;
}

// Parts such as "threads:8" aren't listed, so they stay in the name and keep such benchmarks
// apart.
bool IsGeneratedSuffix(std::string_view part) {
    for (std::string_view exact : {"manual_time", "real_time", "process_time"})
        if (part == exact) return true;
    for (std::string_view prefix : {"iterations:", "repeats:", "min_time:", "min_warmup_time:"})
        if (part.starts_with(prefix)) return true;
    return false;
}

// The name without the parts Google Benchmark appends for its own options
// ("/iterations:400/manual_time"), so a goal may name the benchmark either way.
std::string BaseName(std::string name) {
    // Strips from the end and stops at the first part that isn't generated:
    // "BM_X/400/iterations:9/real_time" becomes "BM_X/400".
    for (size_t slash; (slash = name.rfind('/')) != std::string::npos;) {
        if (!IsGeneratedSuffix(std::string_view(name).substr(slash + 1))) break;
        name.resize(slash);
    }
    return name;
}

// Empty fields are kept, so n tabs give n + 1 fields and an empty line gives one empty field.
std::vector<std::string> SplitTabs(std::string_view line) {
    std::vector<std::string> fields;
    for (size_t start = 0;;) {
        const size_t tab = line.find('\t', start);
        fields.emplace_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

// Removing '\r' lets files with Windows line ends through. Tabs stay, so a line of nothing but
// tabs isn't blank and gets reported.
std::string Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \r");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \r") - first + 1));
}

// Empty for other kinds and also for "counter:" without a name, which is how ReadGoals refuses a
// nameless counter. Find takes an empty counter to mean the real time.
std::string CounterOf(const std::string& kind) {
    return kind.starts_with("counter:") ? kind.substr(8) : std::string();
}

std::string Noise(std::optional<double> cv) {
    return cv ? fmt::format("{:.1f}%", *cv * 100) : std::string("-");
}

// A value in the goal's unit, or plain when the goal has none.
std::string Show(double value, const std::optional<Unit>& unit) {
    // Three significant digits: 0.0000312 seconds against a goal in "us" shows as "31.2 us".
    if (!unit) return fmt::format("{:.3g}", value);
    return fmt::format("{:.3g} {}", value / unit->seconds, unit->suffix);
}

}  // namespace

std::optional<double> ParseDuration(std::string_view text) {
    const std::optional<Unit> unit = UnitOf(text);
    if (!unit) return std::nullopt;
    // UnitOf has already parsed this same prefix, so there is a number to dereference.
    return *ParseNumber(text.substr(0, text.size() - unit->suffix.size())) * unit->seconds;
}

std::vector<GoalRow> ReadGoals(std::string_view text, const std::string& file,
                               std::vector<std::string>& errors) {
    std::vector<GoalRow> rows;
    int number = 0;
    // "<=" also visits the empty piece after a final newline, which is skipped as blank; start
    // then passes the size and the loop ends.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank lines and comments are skipped, so errors give the line number an
        // editor shows.
        ++number;
        if (Trim(line).empty() || Trim(line).front() == '#') continue;
        bool bad = false;
        // May run more than once for a line, so one pass can report several mistakes; a line with
        // any mistake yields no row.
        auto fail = [&](const std::string& why) {
            errors.push_back(fmt::format("{}:{}: {}", file, number, why));
            bad = true;
        };
        std::vector<std::string> f = SplitTabs(line);
        for (std::string& field : f) field = Trim(field);
        if (f.size() < 4 || f.size() > 5) {
            fail(
                "expected what, goal, kind and benchmark (and a second one for a ratio), "
                "separated by tabs");
            continue;
        }
        GoalRow row{f[0], f[1], f[2], f[3], f.size() == 5 ? f[4] : std::string()};
        if (row.kind == "time") {
            if (!ParseDuration(row.goal))
                fail("the goal '" + row.goal + "' is not a time (30us, 6ms)");
        } else if (row.kind == "ratio") {
            if (!ParseNumber(row.goal))
                fail("the goal '" + row.goal + "' of a ratio is not a number");
            if (row.benchmark2.empty()) fail("a ratio needs a second benchmark");
        } else if (!CounterOf(row.kind).empty()) {
            if (!UnitOf(row.goal) && !ParseNumber(row.goal))
                fail("the goal '" + row.goal + "' is neither a time nor a number");
        } else {
            fail("the kind '" + row.kind + "' is not time, ratio or counter:NAME");
            continue;
        }
        if (row.kind != "ratio" && !row.benchmark2.empty())
            fail("only a ratio takes a second benchmark");
        if (!bad) rows.push_back(std::move(row));
    }
    return rows;
}

nlohmann::json ParseReport(std::string_view text) {
    // Outside strings, a letter can only start true, false, null or a
    // non-finite number; the latter become null.
    static const std::vector<std::string_view> kNonFinite = {
        "-Infinity", "Infinity", "-inf", "inf", "-nan", "-NaN", "NaN", "nan"};
    // Copies the text with the bare non-finite words outside strings swapped for null, then parses
    // the copy.
    std::string json;
    json.reserve(text.size());
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            json += c;
            // Taking the escaped character along keeps an escaped quote from ending the string
            // early.
            if (c == '\\' && i + 1 < text.size())
                json += text[++i];
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') inString = true;
        // The signed spellings are needed: if the minus were copied first, "-null" would be left,
        // which isn't JSON.
        const auto word = std::find_if(kNonFinite.begin(), kNonFinite.end(),
                                       [&](auto w) { return text.substr(i, w.size()) == w; });
        if (word != kNonFinite.end()) {
            json += "null";
            // One less than the word's length, because the loop adds the last step.
            i += word->size() - 1;
            continue;
        }
        json += c;
    }
    return nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
}

void BenchResults::Add(const nlohmann::json& report) {
    // A discarded report has no such member, so it adds nothing. Runs of later reports join the
    // earlier ones.
    const auto it = report.find("benchmarks");
    if (it == report.end() || !it->is_array()) return;
    for (const nlohmann::json& run : *it)
        if (run.is_object() && run.value("error_occurred", false) == false) runs_.push_back(run);
}

std::optional<BenchResults::Figure> BenchResults::Find(const std::string& benchmark,
                                                       const std::string& counter) const {
    // Google Benchmark puts the cv aggregate in "real_time" too; it is a ratio there, so
    // `fraction` leaves the time unit out.
    auto value = [&](const nlohmann::json& run, bool fraction) -> std::optional<double> {
        if (!counter.empty()) {
            const auto c = run.find(counter);
            if (c == run.end() || !c->is_number()) return std::nullopt;
            return c->get<double>();
        }
        const auto t = run.find("real_time");
        if (t == run.end() || !t->is_number()) return std::nullopt;
        if (fraction) return t->get<double>();
        const std::optional<double> unit = TimeUnitSeconds(run.value("time_unit", "ns"));
        if (!unit) return std::nullopt;
        return t->get<double>() * *unit;
    };
    const std::string wanted = BaseName(benchmark);
    std::optional<double> median, cv;
    std::vector<double> iterations;
    for (const nlohmann::json& run : runs_) {
        // An aggregate's "name" ends in "_median" or the like, while "run_name" is the plain name
        // that its repetitions share.
        const std::string name = run.value("run_name", run.value("name", ""));
        // Runs that differ only in generated parts count as the same benchmark and are pooled.
        if (name != benchmark && BaseName(name) != wanted) continue;
        if (run.value("run_type", "iteration") == "aggregate") {
            const std::string aggregate = run.value("aggregate_name", "");
            // If several matching reports carry this aggregate, the last one added wins.
            if (aggregate == "median") median = value(run, false);
            if (aggregate == "cv") cv = value(run, true);
        } else if (const std::optional<double> v = value(run, false)) {
            iterations.push_back(*v);
        }
    }
    // A reported median takes precedence over one worked out from the runs.
    if (!median && !iterations.empty()) {
        // One repetition, or reports that kept every run: the figures from the runs.
        std::sort(iterations.begin(), iterations.end());
        const size_t n = iterations.size();
        median = n % 2 ? iterations[n / 2] : 0.5 * (iterations[n / 2 - 1] + iterations[n / 2]);
        // The sample standard deviation over the mean, which needs two runs: 9, 10 and 11 give 1 /
        // 10, a cv of 0.1. A zero mean leaves the cv out.
        if (n > 1) {
            double mean = 0, squares = 0;
            for (double v : iterations) mean += v / static_cast<double>(n);
            for (double v : iterations) squares += (v - mean) * (v - mean);
            if (mean != 0) cv = std::sqrt(squares / static_cast<double>(n - 1)) / mean;
        }
    }
    if (!median) return std::nullopt;
    return Figure{*median, cv};
}

std::vector<SummaryRow> Summarize(const std::vector<GoalRow>& goals, const BenchResults& results) {
    std::vector<SummaryRow> rows;
    for (const GoalRow& goal : goals) {
        // The row starts as "not run" and stays so unless the figures it needs are found.
        SummaryRow row{goal.what, "-", goal.goal, "not run", "-"};
        const std::string counter = CounterOf(goal.kind);
        const std::optional<BenchResults::Figure> first = results.Find(goal.benchmark, counter);
        const std::optional<BenchResults::Figure> second =
            goal.kind == "ratio" ? results.Find(goal.benchmark2, "") : std::nullopt;
        if (goal.kind == "ratio") {
            // A second median of zero can't be divided by, so such a ratio also stays "not run".
            if (first && second && second->median > 0) {
                const double ratio = first->median / second->median;
                row.median = fmt::format("{:.2f}", ratio);
                // The unrounded ratio is compared: 1.004 prints as 1.00 but misses a goal of 1.
                // Reaching the goal exactly counts as met.
                row.status = ratio <= *ParseNumber(goal.goal) ? "met" : "MISSED";
                // Independent relative spreads add as squares: 3% and 4% give 5%.
                if (first->cv && second->cv) row.noise = Noise(std::hypot(*first->cv, *second->cv));
            }
        } else if (first) {
            const std::optional<Unit> unit = UnitOf(goal.goal);
            // With a unit both sides are in seconds; without one the counter's own value is
            // compared.
            const double limit = unit ? *ParseDuration(goal.goal) : *ParseNumber(goal.goal);
            row.median = Show(first->median, unit);
            row.status = first->median <= limit ? "met" : "MISSED";
            row.noise = Noise(first->cv);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string FormatTable(const std::vector<SummaryRow>& rows) {
    std::string out = "| what | median | goal | met | noise |\n|---|---|---|---|---|\n";
    for (const SummaryRow& r : rows)
        out += fmt::format("| {} | {} | {} | {} | {} |\n", r.what, r.median, r.goal, r.status,
                           r.noise);
    return out;
}

}  // namespace tools
