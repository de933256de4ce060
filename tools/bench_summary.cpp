// Prints the benchmark summary table: every goal row of the goals folder's
// *.tsv files, in file order, against the JSON reports of the results folder.
//
//   bench_summary --goals bench/goals --results build/release/bench-results
//
// Exit status 0 with a table (misses and benchmarks not run are rows of it),
// 2 when a goals file or a report cannot be read or a goal row is malformed.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/BenchSummary.h"

namespace {

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder,
                                           const std::string& extension) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == extension)
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

bool ReadText(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path goals, results;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--goals")
            goals = argv[i + 1];
        else if (flag == "--results")
            results = argv[i + 1];
    }
    if (goals.empty() || results.empty() || argc != 5) {
        std::cerr << "usage: bench_summary --goals DIR --results DIR\n";
        return 2;
    }
    std::vector<std::string> errors;
    std::vector<tools::GoalRow> rows;
    for (const auto& file : FilesIn(goals, ".tsv")) {
        std::string text;
        if (!ReadText(file, text)) {
            errors.push_back(file.string() + ": cannot be read");
            continue;
        }
        for (auto& row : tools::ReadGoals(text, file.string(), errors)) rows.push_back(row);
    }
    tools::BenchResults reports;
    for (const auto& file : FilesIn(results, ".json")) {
        std::string text;
        const nlohmann::json report = tools::ParseReport(ReadText(file, text) ? text : "");
        if (report.is_discarded()) {
            // A program that crashed leaves no report; its benchmarks show as not run.
            errors.push_back(file.string() + ": not a benchmark report (did the program fail?)");
            continue;
        }
        reports.Add(report);
    }
    std::cout << tools::FormatTable(tools::Summarize(rows, reports));
    for (const std::string& e : errors) std::cerr << "bench_summary: " << e << "\n";
    return errors.empty() ? 0 : 2;
}
