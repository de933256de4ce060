#pragma once
// A small software mixer for short sound effects: a handful of voices
// summed into 16-bit mono in the audio callback. The game thread only posts
// play requests into a lock-free single-producer queue, so it never waits on
// the audio thread and the callback never allocates or locks.
//
// Clips are added on the game thread and never change or move afterwards, so
// a request can carry a plain pointer to one.
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <vector>

namespace engine::audio {

class SoundMixer {
public:
    static constexpr int kSampleRate = 22050;
    // Enough for a throw, a bounce, a hit and a chime at once; a new sound
    // past that takes the voice that started first.
    static constexpr int kVoices = 8;
    static constexpr uint32_t kQueueSize = 32;

    using ClipId = int;

    // Game thread. The samples are mono at kSampleRate.
    ClipId AddClip(std::vector<int16_t> samples);
    int ClipCount() const { return static_cast<int>(clips_.size()); }

    // Game thread. Dropped while switched off, for an unknown or empty clip, or when
    // the callback has not taken kQueueSize earlier requests.
    void Play(ClipId clip, float gain = 1.0f);

    // Off mixes silence at once, cutting the voices that play.
    void SetEnabled(bool enabled) { enabled_.store(enabled, std::memory_order_relaxed); }
    bool Enabled() const { return enabled_.load(std::memory_order_relaxed); }

    // The audio callback (or a test): fills `frames` samples.
    void Mix(int16_t* out, int frames);

private:
    struct Request {
        const std::vector<int16_t>* clip = nullptr;
        float gain = 1.0f;
    };
    struct Voice {
        const std::vector<int16_t>* clip = nullptr;
        size_t position = 0;
        float gain = 1.0f;
        uint64_t started = 0;
    };

    void Start(const Request& request);

    std::deque<std::vector<int16_t>> clips_;  // a deque never moves what it holds
    std::array<Request, kQueueSize> queue_{};
    std::atomic<uint32_t> written_{0};  // by Play
    std::atomic<uint32_t> read_{0};     // by Mix
    std::atomic<bool> enabled_{true};

    // The audio thread's own.
    std::array<Voice, kVoices> voices_{};
    uint64_t starts_ = 0;
};

}  // namespace engine::audio
