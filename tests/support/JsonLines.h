#pragma once
// Reads a JSON-lines file back: one parsed object a line (a line that does
// not parse fails the test that reads it).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

inline std::vector<nlohmann::ordered_json> ReadJsonLines(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(line, nullptr, false);
        EXPECT_FALSE(parsed.is_discarded()) << file << ": " << line;
        out.push_back(std::move(parsed));
    }
    return out;
}

}  // namespace testing_support
