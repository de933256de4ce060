#pragma once
// The game's sound effects: the mixer, its clips by name and, in a windowed
// run, the sound card that plays them. A run without a device (headless, or
// none found) still takes every Play and simply hears nothing.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/SoundMixer.h"
#include "engine/core/System.h"

namespace engine {
class Engine;
}

namespace engine::audio {

class AudioSystem final : public System {
public:
    static constexpr int kOrder = 0;  // it does no per-frame work

    explicit AudioSystem(Engine&) {}

    // Opens the sound card once: empty when it plays, else why it does not.
    std::string OpenDevice();
    bool HasDevice() const { return output_ && output_->Ok(); }

    // Every .wav file in `folder`, named by its file name without the
    // extension; one line for each file that cannot be read.
    std::vector<std::string> LoadClips(const std::filesystem::path& folder);
    bool HasClip(std::string_view name) const { return clips_.contains(name); }

    // Nothing for an unknown name (a missing file was reported by LoadClips).
    void Play(std::string_view name, float gain = 1.0f);

    SoundMixer& Mixer() { return mixer_; }

private:
    SoundMixer mixer_;
    std::map<std::string, SoundMixer::ClipId, std::less<>> clips_;
    // Last, so the device stops pulling samples before the mixer goes.
    std::optional<AudioOutput> output_;
};

}  // namespace engine::audio
