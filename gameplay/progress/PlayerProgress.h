#pragma once
// The player's standing: level, active stage, coins, vibration setting and a
// few counters. Every change of a stored field raises OnProgressChanged, which
// the container answers by writing the record to the preferences store.
// Counters saturate at the ends of their range instead of wrapping.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
    void AddCoins(int coins);
    int AbsoluteLevel() const;
    bool VibroDisabled() const { return _vibroDisabled != 0; }
    void SetVibro(bool disabled);
    void ToggleVibro() { SetVibro(!VibroDisabled()); }

    void ResetCurrentStep() { _currentStepNumber = 0; }
    void IncrementCurrentStep();
    void IncreaseAttemptsCount();
    void ClearSessionAttemptsCount();
    void SetNextLevel();
    void SetPrevLevel();
    void IncrementAbsoluteLevelAddon();
    void StoreAbsoluteLevel();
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
    struct Reading;
    // Reads the stored form onto a fresh record: missing fields keep their
    // fresh values, unknown ones are ignored. A field that holds no value of
    // its type (wrong kind, out of range, a negative level) keeps its fresh
    // value and is named in `repairs`; the other fields are still read. A
    // whole-number float is read as the integer it is.
    static Reading FromJson(const std::string& text);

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

struct PlayerProgress::Reading {
    std::optional<PlayerProgress> record;  // empty when the text is not a JSON object
    std::string error;                     // why the record is empty
    std::vector<std::string> repairs;      // one line per field read as its fresh value
};

}  // namespace Gameplay
