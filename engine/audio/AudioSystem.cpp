/*
 * Gives mixer clips names taken from their files and turns a play by name into a play by clip id.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <system_error>

#include "engine/audio/WavClip.h"

namespace engine::audio {

std::string AudioSystem::OpenDevice() {
    // A failed output is kept as well, so later calls return the same error without trying again.
    if (!output_) output_.emplace(mixer_);
    return output_->Ok() ? std::string() : output_->Error();
}

std::vector<std::string> AudioSystem::LoadClips(const std::filesystem::path& folder) {
    std::vector<std::string> problems;
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".wav") files.push_back(entry.path());
    if (error) {
        problems.push_back(folder.string() + ": " + error.message());
        return problems;
    }
    // Directory order is unspecified; sorting makes clip ids and the order of problems repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::string why;
        std::optional<std::vector<int16_t>> samples =
            LoadWavClip(file, SoundMixer::kSampleRate, why);
        if (!samples) {
            problems.push_back(file.string() + ": " + why);
            continue;
        }
        // Loading a name again points it at the new clip; the old samples stay in the mixer,
        // because AddClip only appends.
        clips_[file.stem().string()] = mixer_.AddClip(std::move(*samples));
    }
    return problems;
}

void AudioSystem::Play(std::string_view name, float gain) {
    if (auto it = clips_.find(name); it != clips_.end()) mixer_.Play(it->second, gain);
}

}  // namespace engine::audio
