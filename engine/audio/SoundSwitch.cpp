/*
 * Keeps the stored preference and the mixer's enabled flag in step.
 */
#include "engine/audio/SoundSwitch.h"

#include "engine/audio/SoundMixer.h"
#include "engine/platform/Preferences.h"

namespace engine::audio {

SoundSwitch::SoundSwitch(Preferences& preferences, SoundMixer& mixer)
    : preferences_(preferences), mixer_(mixer) {
    mixer_.SetEnabled(On());
}

bool SoundSwitch::On() const {
    // The key stores the off state, so a missing entry falls back to 0 and means on.
    return preferences_.GetInt(kKey, 0) == 0;
}

void SoundSwitch::Set(bool on) {
    preferences_.SetInt(kKey, on ? 0 : 1);
    mixer_.SetEnabled(on);
    preferences_.Save();
}

}  // namespace engine::audio
