#pragma once
// The player's standing: level, active stage, coins, vibration setting and a
// few counters. Every change of a stored field raises OnProgressChanged, which
// the container answers by writing the record to the preferences store.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/events/Event.h"

namespace Gameplay {

class PlayerProgress {
public:
    // A fresh record; _lastPausedTimeInMinutes is the current UTC time in whole minutes.
    PlayerProgress();

    engine::Event<> OnProgressChanged;
    engine::Event<> OnCoinsCountChangedEvent;

    int Currentlevel() const { return _currentlevel; }
    int CurrentStepNumber() const { return _currentStepNumber; }
    int Coins() const { return _coinsCount; }
    void SetCoins(int coins);
    void AddCoins(int coins) { SetCoins(_coinsCount + coins); }
    int AbsoluteLevel() const { return _storedAbsoluteLevel + _absoluteLevelAddon; }
    bool VibroDisabled() const { return _vibroDisabled != 0; }
    void SetVibro(bool disabled);
    void ToggleVibro() { SetVibro(!VibroDisabled()); }

    void ResetCurrentStep() { _currentStepNumber = 0; }
    void IncrementCurrentStep() { ++_currentStepNumber; }
    void IncreaseAttemptsCount();
    void ClearSessionAttemptsCount();
    void SetNextLevel();
    void SetPrevLevel();
    void IncrementAbsoluteLevelAddon() { ++_absoluteLevelAddon; }
    void StoreAbsoluteLevel() { _storedAbsoluteLevel += _absoluteLevelAddon; }
    void ClearAbsoluteLevelAddon() { _absoluteLevelAddon = 0; }
    void Changed() { OnProgressChanged(); }

    int TotalAttemptsCount() const { return _totalAttemptsCount; }
    int SessionAttemptsCount() const { return _sessionAttemptsCount; }
    int SessionId() const { return _sessionId; }
    const std::string& LastCountry() const { return _lastCountry; }
    int64_t LastPausedTimeInMinutes() const { return _lastPausedTimeInMinutes; }
    int StoredAbsoluteLevel() const { return _storedAbsoluteLevel; }

    // The stored form: compact JSON of the nine stored fields, in order.
    std::string ToJson() const;
    // Reads the stored form onto a fresh record: missing fields keep their
    // fresh values, unknown ones are ignored. Empty when the text is not a
    // JSON object or a field has the wrong type.
    static std::optional<PlayerProgress> FromJson(const std::string& text, std::string* error);

private:
    int32_t _sessionId = 0;
    int32_t _totalAttemptsCount = 0;
    int32_t _sessionAttemptsCount = 0;
    std::string _lastCountry = "Undefined";
    int32_t _currentlevel = 0;
    int32_t _coinsCount = 0;
    int32_t _vibroDisabled = 0;
    int64_t _lastPausedTimeInMinutes = 0;
    int32_t _storedAbsoluteLevel = 0;
    int32_t _currentStepNumber = 0;
    int32_t _absoluteLevelAddon = 0;
};

}  // namespace Gameplay
