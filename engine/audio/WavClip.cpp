/*
 * Decodes a WAV file with SDL, converts the data in place in one enlarged buffer and copies the
 * result out as samples, passing on SDL's error text when an SDL call fails.
 */
#include "engine/audio/WavClip.h"

#include <SDL.h>

#include <cstring>
#include <memory>

namespace engine::audio {

std::optional<std::vector<int16_t>> LoadWavClip(const std::filesystem::path& path, int sampleRate,
                                                std::string& error) {
    SDL_AudioSpec source;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &source, &data, &length)) {
        error = SDL_GetError();
        return std::nullopt;
    }
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(data, &SDL_FreeWAV);

    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq,
                                        AUDIO_S16SYS, 1, sampleRate);
    if (built < 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    // Conversion stages can need more room than the source data, so the buffer holds len_mult
    // times its length.
    std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
    std::memcpy(buffer.data(), data, length);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (built == 1 && SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    // built is 0 when the file already has the target format; SDL_ConvertAudio has not run then,
    // so len_cvt does not hold a length. 4000 bytes make 2000 samples.
    const int bytes = built == 1 ? cvt.len_cvt : cvt.len;
    std::vector<int16_t> samples(static_cast<size_t>(bytes) / sizeof(int16_t));
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(int16_t));
    return samples;
}

}  // namespace engine::audio
