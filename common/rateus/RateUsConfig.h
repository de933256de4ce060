#pragma once
// When to ask for a rating and where the store page is (Settings/RateUsConfig).
// The address must be an http or https address with a host; it is checked
// when the file is read, so a bad one never reaches the URL opener.
#include <string>

#include "engine/assets/FieldSet.h"

namespace QuillonCommon::RateUs {

struct RateUsConfig {
    static constexpr const char* kResourcePath = "Settings/RateUsConfig";

    int Value = 0;  // the progress value that must be reached
    std::string RateUrl;

    static void Fields(engine::FieldSet<RateUsConfig>& f) {
        f.Add("Value", &RateUsConfig::Value, engine::ValueRange{0, 2147483647.0})
            .Add("RateUrl", &RateUsConfig::RateUrl);
    }
    void Validate(engine::FieldReader& reader) const;
};

}  // namespace QuillonCommon::RateUs
