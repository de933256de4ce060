#pragma once
// Where the device's public address is: its country's name and code. A text
// may be absent (the answer lacked it).
#include <optional>
#include <string>

namespace QuillonCommon::Geo {

class IGeoData {
public:
    virtual ~IGeoData() = default;
    virtual std::optional<std::string> Country() const = 0;
    virtual std::optional<std::string> CountryCode() const = 0;
};

}  // namespace QuillonCommon::Geo
