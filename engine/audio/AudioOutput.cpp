/*
 * Connects a mixer to the default audio device through SDL. The constructor stops at the first
 * step that fails and keeps SDL's message; the destructor undoes just the steps that succeeded.
 */
#include "engine/audio/AudioOutput.h"

#include "engine/audio/SoundMixer.h"

namespace engine::audio {

AudioOutput::AudioOutput(SoundMixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = SoundMixer::kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;  // about 23 ms: a hit sounds with the frame that shows it
    want.callback = &AudioOutput::Callback;
    // SDL holds this bare pointer, so the mixer must outlive the open device.
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        error_ = SDL_GetError();
        return;
    }
    // SDL opens a device paused; without this call the callback would not run.
    SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// SDL counts bytes and the mixer samples, so 1024 bytes become 512.
void AudioOutput::Callback(void* mixer, Uint8* stream, int bytes) {
    static_cast<SoundMixer*>(mixer)->Mix(reinterpret_cast<int16_t*>(stream),
                                         bytes / static_cast<int>(sizeof(int16_t)));
}

}  // namespace engine::audio
