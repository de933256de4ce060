#pragma once
// The player's sound switch: on unless the preferences hold "SoundDisabled"
// as 1, a key of its own beside the progress record. Made at start, it
// applies the stored choice to the mixer; a change is applied and saved at
// once, so it survives a run that does not end cleanly.
#include <string_view>

namespace engine {
class Preferences;
}

namespace engine::audio {

class SoundMixer;

class SoundSwitch {
public:
    static constexpr std::string_view kKey = "SoundDisabled";

    SoundSwitch(Preferences& preferences, SoundMixer& mixer);

    bool On() const;
    void Set(bool on);
    void Toggle() { Set(!On()); }

private:
    Preferences& preferences_;
    SoundMixer& mixer_;
};

}  // namespace engine::audio
