#pragma once
// The sound card, through SDL's audio: while open, its callback pulls every
// sample from the mixer. Opening can fail (no device, headless machines);
// the game then plays on without sound.
#include <SDL.h>

#include <string>

namespace engine::audio {

class SoundMixer;

class AudioOutput {
public:
    // Opens the default device as 16-bit mono at the mixer's rate (SDL
    // converts for the card) and starts it; see Ok() and Error().
    explicit AudioOutput(SoundMixer& mixer);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool Ok() const { return device_ != 0; }
    const std::string& Error() const { return error_; }

private:
    static void Callback(void* mixer, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;
    std::string error_;
};

}  // namespace engine::audio
