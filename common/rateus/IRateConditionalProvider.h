#pragma once
// The game's progress value that the rate-us threshold is compared with.
namespace QuillonCommon::RateUs {

class IRateConditionalProvider {
public:
    virtual ~IRateConditionalProvider() = default;
    virtual int GetConditionalValue() const = 0;
};

}  // namespace QuillonCommon::RateUs
