/*
 * Checks that the sound choice kept in the preferences is applied to the mixer when a SoundSwitch
 * is built, and that toggling it reaches the disk at once. Each test works in its own temporary
 * folder, so the preferences file is the only thing carried from one Preferences object to the
 * next. The stored value is inverted: 1 means sound is off, while 0, a missing key or a value that
 * is not an integer leaves it on.
 */
#include "engine/audio/SoundSwitch.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/SoundMixer.h"
#include "engine/platform/Preferences.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Preferences;
using engine::audio::SoundMixer;
using engine::audio::SoundSwitch;

// The stored value, and whether sound starts on with it.
struct StoredCase {
    const char* name;
    nlohmann::json stored;  // null: no key
    bool on;
};
void PrintTo(const StoredCase& c, std::ostream* os) {
    *os << c.name;
}

class SoundSwitchStartTest : public ::testing::TestWithParam<StoredCase> {};

TEST_P(SoundSwitchStartTest, TheStoredChoiceIsAppliedAtStart) {
    testing_support::TempFolder data;
    if (!GetParam().stored.is_null())
        testing_support::WriteText(data / "prefs.json",
                                   nlohmann::json{{"SoundDisabled", GetParam().stored}}.dump());
    Preferences preferences(data.path());
    SoundMixer mixer;
    // The mixer starts in the opposite state, so the last check passes only if the constructor
    // sets it. For One it starts enabled and has to end disabled.
    mixer.SetEnabled(!GetParam().on);
    const SoundSwitch sound(preferences, mixer);
    EXPECT_EQ(sound.On(), GetParam().on);
    EXPECT_EQ(mixer.Enabled(), GetParam().on);
}

INSTANTIATE_TEST_SUITE_P(Values, SoundSwitchStartTest,
                         ::testing::Values(StoredCase{"Absent", nullptr, true},
                                           StoredCase{"Zero", 0, true}, StoredCase{"One", 1, false},
                                           StoredCase{"NotAnInteger", "1", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundSwitchTest, ASwitchIsSavedAtOnceUnderItsOwnKeyAndReadBackNextRun) {
    testing_support::TempFolder data;
    const std::string progress = R"({"level":3})";
    {
        Preferences preferences(data.path());
        preferences.SetString("Progress", progress);
        SoundMixer mixer;
        SoundSwitch sound(preferences, mixer);
        sound.Toggle();
        EXPECT_FALSE(sound.On());
        EXPECT_FALSE(mixer.Enabled());
    }  // not saved by the test: the switch wrote the file itself
    // A second object reads the file afresh. The default of -1 tells a missing key from a stored
    // 0.
    Preferences reread(data.path());
    EXPECT_EQ(reread.GetInt(SoundSwitch::kKey, -1), 1);
    EXPECT_EQ(reread.GetString("Progress"), progress);

    SoundMixer mixer;
    SoundSwitch sound(reread, mixer);
    EXPECT_FALSE(mixer.Enabled());
    sound.Toggle();
    EXPECT_TRUE(mixer.Enabled());
    EXPECT_EQ(Preferences(data.path()).GetInt(SoundSwitch::kKey, -1), 0);
}

}  // namespace
