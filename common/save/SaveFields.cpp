/*
 * Checks parsed JSON values as they become C++ members, and matches type tags to record classes. A
 * value that does not fit ends in Fail, directly or through Expected, which throws SaveFormatError
 * with the member path the reader holds at that moment. Nothing after such a call runs, so the
 * code below carries on as if the check had passed.
 */
#include "common/save/SaveFields.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/platform/JsonNumber.h"

namespace QuillonCommon::SaveSystem {
namespace {

// Enough of a value to recognise it in a log line.
std::string Shown(const ReadJson& value) {
    constexpr size_t kLimit = 40;
    // The replace handler keeps dump from throwing on invalid UTF-8, which would hide the failure
    // being reported.
    std::string text = value.dump(-1, ' ', false, ReadJson::error_handler_t::replace);
    if (text.size() > kLimit) text = text.substr(0, kLimit) + "...";
    return text;
}

}  // namespace

void SaveReader::Fail(std::string_view problem) const {
    // The path is empty outside any Member scope; inside "Items" and then "Count" the message
    // starts with "member Items.Count: ".
    throw SaveFormatError(path_.empty() ? std::string(problem)
                                        : "member " + path_ + ": " + std::string(problem));
}

void SaveReader::Expected(std::string_view what, const ReadJson& got) const {
    Fail(std::string(what) + " was expected, not " + Shown(got));
}

void SaveReader::CheckTag(const ReadJson& object, const std::string& expectedTag,
                          std::type_index expected) const {
    const auto it = object.find(kTypeTagMember);
    // An exact match passes without a lookup, which plain structs and dictionaries need: their
    // tags are not in RecordClasses.
    if (it == object.end() || (it->is_string() && it->get_ref<const std::string&>() == expectedTag))
        return;
    if (!it->is_string()) Expected("a type tag", *it);
    const RecordClass* named = classes_.Find(it->get_ref<const std::string&>());
    if (!named) Fail("unknown type '" + it->get<std::string>() + "'");
    if (!named->IsA(expected))
        Fail("type '" + named->tag + "' where '" + expectedTag + "' was expected");
}

const RecordClass& SaveReader::ResolveClass(const ReadJson& object, const RecordClass& fallback,
                                            std::type_index expected) const {
    const auto it = object.find(kTypeTagMember);
    const RecordClass* named = &fallback;
    if (it != object.end()) {
        if (!it->is_string()) Expected("a type tag", *it);
        named = classes_.Find(it->get_ref<const std::string&>());
        if (!named) Fail("unknown type '" + it->get<std::string>() + "'");
    }
    // The fallback goes through this check too, so an untagged object gets no exemption.
    if (!named->IsA(expected)) Fail("type '" + named->tag + "' is not a record of this file");
    return *named;
}

template <class I>
I ReadSavedInteger(const ReadJson& value, std::string_view what, SaveReader& reader) {
    if (const std::optional<I> n = engine::WholeNumber<I>(value)) return *n;
    if (!value.is_number()) reader.Expected(what, value);
    // Only the wording depends on this: for an int, 2.5 is reported as a fraction, while 3e9
    // equals its own truncation and is reported as out of range.
    const bool fraction =
        value.is_number_float() && std::trunc(value.get<double>()) != value.get<double>();
    reader.Fail(std::string(what) + " was expected, not " + Shown(value) +
                (fraction ? " (a fraction)" : " (out of range)"));
}

// The header declares these two as extern templates, so their code has to be generated here;
// another integer type needs a line in both places.
template int ReadSavedInteger<int>(const ReadJson&, std::string_view, SaveReader&);
template int64_t ReadSavedInteger<int64_t>(const ReadJson&, std::string_view, SaveReader&);

void SaveCodec<bool>::Read(const ReadJson& value, bool& out, SaveReader& reader) {
    if (!value.is_boolean()) reader.Expected("true or false", value);
    out = value.get<bool>();
}

SavedJson SaveCodec<double>::Write(double v) {
    // The JSON writer would turn NaN or infinity into null, which Read rejects as not a number.
    return std::isfinite(v) ? v : 0.0;
}

void SaveCodec<double>::Read(const ReadJson& value, double& out, SaveReader& reader) {
    if (!value.is_number()) reader.Expected("a number", value);
    out = value.get<double>();
}

void SaveCodec<float>::Read(const ReadJson& value, float& out, SaveReader& reader) {
    double wide = 0;
    SaveCodec<double>::Read(value, wide, reader);
    // Checked before the cast, because converting a double beyond float's range is undefined. For
    // example 1e39 fails, the largest float being about 3.4e38.
    if (std::abs(wide) > double{std::numeric_limits<float>::max()})
        reader.Fail("a float was expected, not " + Shown(value) + " (out of range)");
    out = static_cast<float>(wide);
}

void SaveCodec<std::string>::Read(const ReadJson& value, std::string& out, SaveReader& reader) {
    if (value.is_null()) {
        out.clear();
        return;
    }
    if (!value.is_string()) reader.Expected("a text", value);
    out = value.get<std::string>();
}

int SaveKey<int>::Parse(const std::string& text, SaveReader& reader) {
    int key = 0;
    const char* end = text.data() + text.size();
    // Parsing alone would accept "007" as 7, the same key as "7", and one entry would replace the
    // other; comparing with to_string rejects it. Trailing text as in "12a" leaves `at` short of
    // the end.
    const auto [at, error] = std::from_chars(text.data(), end, key);
    // Only the form the writer gives: no sign, blanks or leading zeros.
    if (error != std::errc() || at != end || std::to_string(key) != text)
        reader.Fail("the key '" + text + "' is not a 32-bit integer in decimal");
    return key;
}

}  // namespace QuillonCommon::SaveSystem
