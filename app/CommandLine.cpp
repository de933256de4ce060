/*
 * Turns the program's arguments into Options, or into one message saying why they are unusable. A
 * single table drives both parsing and the usage text: each entry pairs a flag's name and help
 * with a function that checks its value and stores it. Parse walks the arguments, applies entries
 * one by one and stops at the first error. Rules that involve two flags are checked after the
 * walk, so the order of the flags does not matter to them.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <stdexcept>

#include <fmt/format.h>

#include "app/NetworkSettings.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/window/WindowOptions.h"

namespace app {
namespace {

// Stores the flag's value into the options; gives the reason when the value is unusable.
using Apply = std::function<std::string(Options&, std::string_view value)>;

// An empty placeholder also tells Parse that the flag takes no value, so a flag that needs one
// must have a placeholder here.
struct Flag {
    std::string_view name;
    std::string_view value;  // placeholder in the usage text; empty for a switch
    std::string_view help;
    Apply apply;
};

Apply Switch(bool Options::*field) {
    return [field](Options& o, std::string_view) {
        o.*field = true;
        return std::string();
    };
}

// The parser fills a local first, so a refused value leaves the option as it was. Field and T may
// differ as long as a T can be assigned to the field.
template <class Field, class T>
Apply Value(Field Options::*field, std::string (*parse)(std::string_view, T&)) {
    return [field, parse](Options& o, std::string_view text) {
        T value{};
        std::string error = parse(text, value);
        if (error.empty()) o.*field = std::move(value);
        return error;
    };
}

template <class T>
std::string ParseWholeNumber(std::string_view text, T& out) {
    // The sign is split off so that "-5" is told it must not be negative, while "-" and "-x" are
    // not whole numbers at all. A leading "+" is refused too.
    const bool negative = text.starts_with('-');
    const std::string_view digits = negative ? text.substr(1) : text;
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return "must be a whole number";
    if (negative) return "must not be negative";
    // Only digits get this far, so overflow is the one way left to fail. The limit is that of T:
    // with a 32-bit int, 2147483647 passes and 2147483648 is too large.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    if (ec == std::errc::result_out_of_range) return "is too large";
    return {};
}

// Value deduces T from the parser's signature, which it cannot do from the bare template, hence
// these two plain functions.
std::string ParseCount(std::string_view text, int& out) {
    return ParseWholeNumber(text, out);
}
std::string ParseSeed(std::string_view text, uint64_t& out) {
    return ParseWholeNumber(text, out);
}

std::string ParsePath(std::string_view text, std::filesystem::path& out) {
    // Parse reads an empty screenshot or script path as a flag not given, so an empty value must
    // not get through.
    if (text.empty()) return "must not be empty";
    out = std::filesystem::path(text);
    return {};
}

// Scheme and host (and port), as the build setting has it: the path is the service's own.
std::string ParseHostUrl(std::string_view text, std::string& out) {
    std::string_view rest = text;
    if (rest.starts_with("https://"))
        rest.remove_prefix(8);
    else if (rest.starts_with("http://"))
        rest.remove_prefix(7);
    else
        return "must start with http:// or https://";
    while (rest.ends_with('/')) rest.remove_suffix(1);
    if (rest.empty()) return "must name a host";
    // Unsigned, because where char is signed a byte above 0x7f would be negative and be caught by
    // the test for spaces and control characters.
    for (const unsigned char c : rest)
        if (c <= ' ' || c == 0x7f || c == '/' || c == '?' || c == '#' || c == '@')
            return "must be a scheme and a host (and port) only, such as https://example.com";
    out = std::string(text);
    return {};
}

std::string ParseResourcePath(std::string_view text, std::string& out) {
    if (!engine::AssetLibrary::IsValidPath(text))
        return "must be a resource path such as Stages/Stage01";
    out = std::string(text);
    return {};
}

std::string ParseWindow(std::string_view text, glm::ivec2& out) {
    const auto size = engine::platform::ParseWindowSize(text);
    if (!size)
        return fmt::format("must be WIDTHxHEIGHT, each from 1 to {}",
                           engine::platform::kMaxWindowSide);
    out = *size;
    return {};
}

// The exception becomes a reason like any other parser's. The modes are spelled out here and in
// the flag's help, so a new mode needs both texts changed.
std::string ParseAdsMode(std::string_view text, sdk::AdMode& out) {
    try {
        out = sdk::ParseAdMode(text);
    } catch (const std::invalid_argument&) {
        return "must be ok, no-fill, fail, never-close, late-reward or very-late-reward";
    }
    return {};
}

std::string ParseNetwork(std::string_view text, engine::NetworkMode& out) {
    const auto mode = engine::Reachability::ParseMode(text);
    if (!mode) return "must be online, offline or auto";
    out = *mode;
    return {};
}

std::string ParseRemoteConfigUrl(std::string_view text, std::string& out) {
    if (text.empty() || !NetworkSettings::IsRemoteConfigUrl(text))
        return "must be an http:// or https:// address";
    out = std::string(text);
    return {};
}

// Built on the first call and constant afterwards, so the pointers FindFlag hands out stay valid.
// The order here is the order of the usage text.
const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags = {
        {"--headless", "", "run without a window", Switch(&Options::headless)},
        {"--frames", "N", "run N frames (of 1/60 s when headless), then quit",
         Value(&Options::frames, ParseCount)},
        {"--window", "WxH", "open the window W x H points large (default 540x960)",
         Value(&Options::window, ParseWindow)},
        {"--screenshot", "FILE", "write the last frame (see --frames, default 1) as a PNG",
         Value(&Options::screenshot, ParsePath)},
        {"--stage", "PATH",
         "play only the stage template at PATH (e.g. Stages/Stage01), again and again",
         Value(&Options::stage, ParseResourcePath)},
        {"--assets", "DIR", "read content from DIR instead of the built-in assets folder",
         Value(&Options::assetsDir, ParsePath)},
        {"--data-dir", "DIR", "keep preferences and saves in DIR",
         Value(&Options::dataDir, ParsePath)},
        {"--seed", "N", "seed the random generator for a repeatable run",
         Value(&Options::seed, ParseSeed)},
        {"--autoplay", "N", "play N levels without a person, print one line each, then quit",
         Value(&Options::autoplay, ParseCount)},
        {"--script", "FILE",
         "run the commands in FILE (wait, drag, tap, key, screenshot, state...)",
         Value(&Options::script, ParsePath)},
        {"--geo-host", "URL",
         "ask the geolocation service at URL (scheme and host) instead of the build's own",
         Value(&Options::geoHost, ParseHostUrl)},
        {"--crosspromo-host", "URL",
         "fetch the cross-promotion configuration from URL (scheme and host), not the authored "
         "host",
         Value(&Options::crossPromoHost, ParseHostUrl)},
        {"--analytics-check-ms", "N",
         "the first analytics SDK's readiness check takes N ms (default 300, headless 0)",
         Value(&Options::analyticsCheckMs, ParseCount)},
        {"--log", "", "keep the engine's log on (start-up switches it off)", Switch(&Options::log)},
        {"--startup-times", "",
         "at the end, print how long the start took (milliseconds) as a JSON line on stderr",
         Switch(&Options::startupTimes)},
        {"--frame-times", "",
         "at the end, print the frames' count, p50 and p99 (microseconds) as a JSON line on "
         "stderr",
         Switch(&Options::frameTimes)},
        {"--ads", "MODE",
         "ad network behaviour: ok, no-fill, fail, never-close, late-reward, very-late-reward",
         Value(&Options::ads, ParseAdsMode)},
        {"--network", "MODE", "count as online, offline or auto (any interface but loopback)",
         Value(&Options::network, ParseNetwork)},
        {"--remote-config", "URL", "fetch the remote settings from the JSON document at URL",
         Value(&Options::remoteConfig, ParseRemoteConfigUrl)},
        {"--help", "", "show this help and exit", Switch(&Options::help)},
    };
    return flags;
}

const Flag* FindFlag(std::string_view name) {
    for (const Flag& f : Flags())
        if (f.name == name) return &f;
    return nullptr;
}

}  // namespace

CommandLine::Result CommandLine::Parse(std::span<const std::string_view> args) {
    Result result;
    // Options applied before the error stay in the result, so a caller must look at the error
    // before using them.
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view name = args[i];
        std::optional<std::string_view> value;
        if (!name.starts_with("--")) return fail(fmt::format("unexpected argument '{}'", name));
        if (const auto eq = name.find('='); eq != std::string_view::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const Flag* flag = FindFlag(name);
        if (!flag) return fail(fmt::format("unknown option '{}'", name));
        if (flag->value.empty()) {
            if (value) return fail(fmt::format("{} takes no value", name));
        } else if (!value) {
            // A following flag is not taken for a value: "--data-dir --headless" lacks one.
            if (i + 1 >= args.size() || args[i + 1].starts_with("--"))
                return fail(fmt::format("{} needs a value: {} {}", name, name, flag->value));
            // Advancing i keeps the value from being read as the next flag. A single dash is let
            // through, so "--frames -5" reaches the parser and gets its reason; a value that
            // itself begins with two dashes must be given with "=".
            value = args[++i];
        }
        // A switch has no value and receives an empty text it ignores. It also never returns a
        // reason, so value is set whenever the message reads it. A repeated flag is simply applied
        // again, and the last one wins.
        if (std::string why = flag->apply(result.options, value.value_or("")); !why.empty())
            return fail(fmt::format("invalid value '{}' for {}: {}", *value, name, why));
    }
    const Options& o = result.options;
    if (!o.screenshot.empty() && o.headless)
        return fail("--screenshot needs the window; it cannot go with --headless");
    if (!o.screenshot.empty() && o.frames == 0)
        return fail("--screenshot needs at least one frame; --frames 0 draws none");
    if (o.autoplay && o.stage) return fail("--autoplay plays levels; it cannot go with --stage");
    if (o.autoplay && !o.script.empty())
        return fail("--autoplay and --script both drive the game; choose one");
    return result;
}

std::string CommandLine::Usage(std::string_view program) {
    std::string out = fmt::format("Usage: {} [options]\n\nOptions:\n", program);
    for (const Flag& f : Flags()) {
        // The width of 20 is a minimum: "--crosspromo-host URL" has 21 characters, so its help
        // starts one column further right and nothing is cut.
        const std::string left =
            f.value.empty() ? std::string(f.name) : fmt::format("{} {}", f.name, f.value);
        out += fmt::format("  {:<20} {}\n", left, f.help);
    }
    const std::string_view id = engine::AppInfo::Identifier();
    out += fmt::format(
        "\nWithout --data-dir, data lives in $XDG_DATA_HOME/{0},\n"
        "or in ~/.local/share/{0} when XDG_DATA_HOME is unset.\n",
        id);
    return out;
}

}  // namespace app
