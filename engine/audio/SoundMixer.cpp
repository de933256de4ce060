/*
 * Carries play requests from the game thread to the audio callback through a ring buffer and sums
 * the active voices into samples. Play fills a slot and then advances written_; Mix starts voices
 * from the new slots and then advances read_, which frees them.
 */
#include "engine/audio/SoundMixer.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

SoundMixer::ClipId SoundMixer::AddClip(std::vector<int16_t> samples) {
    clips_.push_back(std::move(samples));
    return static_cast<ClipId>(clips_.size() - 1);
}

void SoundMixer::Play(ClipId clip, float gain) {
    if (!Enabled() || clip < 0 || clip >= ClipCount() || !std::isfinite(gain)) return;
    const std::vector<int16_t>& samples = clips_[static_cast<size_t>(clip)];
    if (samples.empty()) return;
    const uint32_t written = written_.load(std::memory_order_relaxed);
    // Unsigned subtraction stays right when the counters wrap: written 2 and read 4294967290 give
    // 8 pending. The acquire pairs with the release in Mix, so a slot is refilled only after Mix
    // has finished with it.
    if (written - read_.load(std::memory_order_acquire) >= kQueueSize) return;
    queue_[written % kQueueSize] = Request{&samples, gain};
    // The release makes the filled slot visible before the new count.
    written_.store(written + 1, std::memory_order_release);
}

void SoundMixer::Start(const Request& request) {
    Voice* voice = std::find_if(voices_.begin(), voices_.end(),
                                [](const Voice& v) { return v.clip == nullptr; });
    if (voice == voices_.end())
        voice =
            std::min_element(voices_.begin(), voices_.end(),
                             [](const Voice& a, const Voice& b) { return a.started < b.started; });
    *voice = Voice{request.clip, 0, request.gain, ++starts_};
}

void SoundMixer::Mix(int16_t* out, int frames) {
    const bool enabled = Enabled();
    // Requests are taken even when off, so none waits to sound after a switch back on.
    const uint32_t written = written_.load(std::memory_order_acquire);
    for (uint32_t r = read_.load(std::memory_order_relaxed); r != written; ++r)
        if (enabled) Start(queue_[r % kQueueSize]);
    read_.store(written, std::memory_order_release);
    if (!enabled)
        for (Voice& voice : voices_) voice.clip = nullptr;

    for (int i = 0; i < frames; ++i) {
        float sum = 0.0f;
        for (Voice& voice : voices_) {
            if (!voice.clip) continue;
            sum += voice.gain * static_cast<float>((*voice.clip)[voice.position]);
            // Dropping the clip after its last sample keeps position in range for the next frame;
            // Play refuses empty clips, so position 0 is valid too.
            if (++voice.position >= voice.clip->size()) voice.clip = nullptr;
        }
        // Two voices at 20000 sum to 40000, which is held at 32767 to fit the output type.
        out[i] = static_cast<int16_t>(std::clamp(sum, -32768.0f, 32767.0f));
    }
}

}  // namespace engine::audio
