#include "gameplay/progress/PlayerProgress.h"

#include <chrono>
#include <limits>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace Gameplay {

PlayerProgress::PlayerProgress() {
    using namespace std::chrono;
    _lastPausedTimeInMinutes =
        duration_cast<minutes>(system_clock::now().time_since_epoch()).count();
}

void PlayerProgress::SetCoins(int coins) {
    _coinsCount = coins;
    OnCoinsCountChangedEvent();
    OnProgressChanged();
}

void PlayerProgress::SetVibro(bool disabled) {
    _vibroDisabled = disabled ? 1 : 0;
    OnProgressChanged();
}

void PlayerProgress::IncreaseAttemptsCount() {
    ++_totalAttemptsCount;
    ++_sessionAttemptsCount;
    OnProgressChanged();
}

void PlayerProgress::ClearSessionAttemptsCount() {
    _sessionAttemptsCount = 0;
    OnProgressChanged();
}

void PlayerProgress::SetNextLevel() {
    ++_currentlevel;
    OnProgressChanged();
}

void PlayerProgress::SetPrevLevel() {
    --_currentlevel;
    OnProgressChanged();
}

std::string PlayerProgress::ToJson() const {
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

namespace {
template <class T>
bool ReadField(const nlohmann::json& j, const char* name, T& out, std::string* error) {
    auto it = j.find(name);
    if (it == j.end()) return true;
    const bool ok = std::is_same_v<T, std::string> ? it->is_string() : it->is_number_integer();
    if (!ok) {
        if (error) *error = std::string("field ") + name + " has the wrong type";
        return false;
    }
    if constexpr (std::is_same_v<T, std::string>) {
        out = it->template get<std::string>();
    } else {
        const auto wide = it->template get<int64_t>();
        if (wide < std::numeric_limits<T>::min() || wide > std::numeric_limits<T>::max()) {
            if (error) *error = std::string("field ") + name + " is out of range";
            return false;
        }
        out = static_cast<T>(wide);
    }
    return true;
}
}  // namespace

std::optional<PlayerProgress> PlayerProgress::FromJson(const std::string& text,
                                                       std::string* error) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    PlayerProgress p;
    if (!ReadField(j, "_sessionId", p._sessionId, error) ||
        !ReadField(j, "_totalAttemptsCount", p._totalAttemptsCount, error) ||
        !ReadField(j, "_sessionAttemptsCount", p._sessionAttemptsCount, error) ||
        !ReadField(j, "_lastCountry", p._lastCountry, error) ||
        !ReadField(j, "_currentlevel", p._currentlevel, error) ||
        !ReadField(j, "_coinsCount", p._coinsCount, error) ||
        !ReadField(j, "_vibroDisabled", p._vibroDisabled, error) ||
        !ReadField(j, "_lastPausedTimeInMinutes", p._lastPausedTimeInMinutes, error) ||
        !ReadField(j, "_storedAbsoluteLevel", p._storedAbsoluteLevel, error))
        return std::nullopt;
    return p;
}

}  // namespace Gameplay
