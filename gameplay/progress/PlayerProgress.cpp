/*
 * Changes the player's counters and converts the record to JSON text and back. The coin,
 * vibration, attempt and level setters store the new value first and raise OnProgressChanged last,
 * so a listener that writes the record sees the finished state. The active step and the absolute
 * level addon are not part of the text, and their changes raise nothing. Reading starts from a
 * fresh record and replaces its fields one at a time.
 */
#include "gameplay/progress/PlayerProgress.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/platform/JsonNumber.h"

namespace Gameplay {
namespace {

using nlohmann::json;

int32_t SaturatedSum(int32_t a, int32_t b) {
    // Added in 64 bits, where two 32-bit values cannot overflow, then clamped: 2147483647 + 1
    // stays 2147483647.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + b, INT32_MIN, INT32_MAX));
}

// Reads the stored fields one by one; a field it cannot read keeps the value
// it had and is noted, so one bad field never costs the others.
class FieldReader {
public:
    FieldReader(const json& record, std::vector<std::string>& repairs)
        : record_(record), repairs_(repairs) {}

    template <class T>
    void Read(const char* name, T& out) {
        const auto it = record_.find(name);
        // A missing field is no damage, so it leaves no note.
        if (it == record_.end()) return;
        if constexpr (std::is_same_v<T, std::string>) {
            if (it->is_string()) {
                out = it->template get<std::string>();
                return;
            }
            Note(name, *it, "a text");
        } else {
            // Empty when the value is not a whole number that fits T; out is then left untouched.
            if (const std::optional<T> n = engine::WholeNumber<T>(*it)) {
                out = *n;
                return;
            }
            Note(name, *it, sizeof(T) == 8 ? "a 64-bit whole number" : "a 32-bit whole number");
        }
    }

    void Note(const char* name, const json& value, const char* expected) {
        constexpr size_t kShown = 40;
        // Only plain values are shown: the writer recurses, and the text may nest very deep.
        std::string shown = value.is_structured()
                                ? std::string("a JSON ") + value.type_name()
                                : value.dump(-1, ' ', false, json::error_handler_t::replace);
        // Keeps one long value from swamping the message: a dump of 60 bytes shows its first 40
        // and three dots.
        if (shown.size() > kShown) shown = shown.substr(0, kShown) + "...";
        repairs_.push_back(std::string(name) + ": " + shown + " is not " + expected);
    }

private:
    // Both are borrowed, so the JSON record and the repair list must outlive this reader.
    const json& record_;
    std::vector<std::string>& repairs_;
};

}  // namespace

PlayerProgress::PlayerProgress() {
    using namespace std::chrono;
    _lastPausedTimeInMinutes =
        duration_cast<minutes>(system_clock::now().time_since_epoch()).count();
}

void PlayerProgress::SetCoins(int coins) {
    _coinsCount = coins;
    // Coin listeners run before the general event, and both are raised even when the amount is the
    // same as before.
    OnCoinsCountChangedEvent();
    OnProgressChanged();
}

void PlayerProgress::SetVibro(bool disabled) {
    // Written as 0 or 1, though any other non-zero number read from the text also counts as
    // disabled.
    _vibroDisabled = disabled ? 1 : 0;
    OnProgressChanged();
}

void PlayerProgress::AddCoins(int coins) {
    // A negative amount takes coins away, and 0 is no floor: 10 with -15 gives -5, so a caller
    // that needs a limit checks first.
    SetCoins(SaturatedSum(_coinsCount, coins));
}

int PlayerProgress::AbsoluteLevel() const {
    return SaturatedSum(_storedAbsoluteLevel, _absoluteLevelAddon);
}

void PlayerProgress::IncrementCurrentStep() {
    _currentStepNumber = SaturatedSum(_currentStepNumber, 1);
}

void PlayerProgress::IncreaseAttemptsCount() {
    _totalAttemptsCount = SaturatedSum(_totalAttemptsCount, 1);
    // Both counters change before the one event, so a single write covers them.
    _sessionAttemptsCount = SaturatedSum(_sessionAttemptsCount, 1);
    OnProgressChanged();
}

void PlayerProgress::ClearSessionAttemptsCount() {
    _sessionAttemptsCount = 0;
    OnProgressChanged();
}

void PlayerProgress::SetNextLevel() {
    _currentlevel = SaturatedSum(_currentlevel, 1);
    OnProgressChanged();
}

void PlayerProgress::SetPrevLevel() {
    _currentlevel = SaturatedSum(_currentlevel, -1);
    OnProgressChanged();
}

void PlayerProgress::IncrementAbsoluteLevelAddon() {
    _absoluteLevelAddon = SaturatedSum(_absoluteLevelAddon, 1);
}

void PlayerProgress::StoreAbsoluteLevel() {
    // The addon stays as it was, so AbsoluteLevel counts it twice until ClearAbsoluteLevelAddon is
    // called: 10 stored and an addon of 2 give 12 before this call and 14 after it. No event is
    // raised here; Changed() does that.
    _storedAbsoluteLevel = SaturatedSum(_storedAbsoluteLevel, _absoluteLevelAddon);
}

std::string PlayerProgress::ToJson() const {
    // The ordered type keeps the fields in the order they are added; the plain json type would
    // sort them by name.
    nlohmann::ordered_json j;
    j["_sessionId"] = _sessionId;
    j["_totalAttemptsCount"] = _totalAttemptsCount;
    j["_sessionAttemptsCount"] = _sessionAttemptsCount;
    j["_lastCountry"] = _lastCountry;
    j["_currentlevel"] = _currentlevel;
    j["_coinsCount"] = _coinsCount;
    j["_vibroDisabled"] = _vibroDisabled;
    j["_lastPausedTimeInMinutes"] = _lastPausedTimeInMinutes;
    j["_storedAbsoluteLevel"] = _storedAbsoluteLevel;
    return j.dump();
}

PlayerProgress::Reading PlayerProgress::FromJson(const std::string& text) {
    Reading reading;
    // With exceptions switched off, malformed text gives a discarded value instead of throwing.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        reading.error = "not a JSON object";
        return reading;
    }
    PlayerProgress p;
    FieldReader fields(j, reading.repairs);
    fields.Read("_sessionId", p._sessionId);
    fields.Read("_totalAttemptsCount", p._totalAttemptsCount);
    fields.Read("_sessionAttemptsCount", p._sessionAttemptsCount);
    fields.Read("_lastCountry", p._lastCountry);
    fields.Read("_currentlevel", p._currentlevel);
    fields.Read("_coinsCount", p._coinsCount);
    fields.Read("_vibroDisabled", p._vibroDisabled);
    fields.Read("_lastPausedTimeInMinutes", p._lastPausedTimeInMinutes);
    fields.Read("_storedAbsoluteLevel", p._storedAbsoluteLevel);
    // Read accepts -3 as a valid 32-bit number, so the range needs its own test after it.
    if (p._currentlevel < 0) {
        // Levels are counted from 0; a negative one would be played under that number.
        fields.Note("_currentlevel", p._currentlevel, "a level number (0 or more)");
        p._currentlevel = 0;
    }
    // Filled only here, so the early return above leaves the record empty beside its error.
    reading.record.emplace(std::move(p));
    return reading;
}

}  // namespace Gameplay
