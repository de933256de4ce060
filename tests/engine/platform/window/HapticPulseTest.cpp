/*
 * Checks the glow that follows a haptic tap: its strength at the tap, how it fades and what it
 * ignores. Taps go through the static sdk::Haptics and reach a pulse that already exists, so the
 * order of creating, tapping and advancing matters.
 */
#include <gtest/gtest.h>

#include "engine/platform/window/HapticPulse.h"

using engine::platform::HapticPulse;
using sdk::HapticImpact;

TEST(HapticPulseTest, ATapGlowsByItsStrengthAndFadesWithinAQuarterSecond) {
    EXPECT_LT(HapticPulse::PeakOf(HapticImpact::Light), HapticPulse::PeakOf(HapticImpact::Medium));
    EXPECT_LT(HapticPulse::PeakOf(HapticImpact::Medium), HapticPulse::PeakOf(HapticImpact::Heavy));
    EXPECT_LE(HapticPulse::PeakOf(HapticImpact::Heavy), 0.5f);  // subtle: the game shows through

    HapticPulse pulse;
    EXPECT_EQ(pulse.Strength(), 0.0f);
    sdk::Haptics::Impact(HapticImpact::Heavy);
    const float heavy = HapticPulse::PeakOf(HapticImpact::Heavy);
    EXPECT_FLOAT_EQ(pulse.Strength(), heavy);
    // The fade is linear: half the time leaves half the peak.
    pulse.Advance(HapticPulse::kSeconds / 2);
    EXPECT_FLOAT_EQ(pulse.Strength(), heavy / 2);
    ASSERT_LT(HapticPulse::PeakOf(HapticImpact::Light), heavy / 2);
    sdk::Haptics::Impact(HapticImpact::Light);  // weaker than what still shows: no dimming
    EXPECT_FLOAT_EQ(pulse.Strength(), heavy / 2);
    sdk::Haptics::Impact(HapticImpact::Medium);
    EXPECT_FLOAT_EQ(pulse.Strength(), HapticPulse::PeakOf(HapticImpact::Medium));
    pulse.Advance(HapticPulse::kSeconds);
    EXPECT_EQ(pulse.Strength(), 0.0f);
    // Time past the end must not take the strength below zero.
    pulse.Advance(1.0f);
    EXPECT_EQ(pulse.Strength(), 0.0f);
}

TEST(HapticPulseTest, NoGlowForTapsBeforeItOrOnADeviceWithoutHaptics) {
    sdk::Haptics::Impact(HapticImpact::Heavy);
    HapticPulse pulse;
    EXPECT_EQ(pulse.Strength(), 0.0f);
    sdk::Haptics::SetSupported(false);
    sdk::Haptics::Impact(HapticImpact::Heavy);
    // Support is shared static state, so it is switched back on for the tests that follow.
    sdk::Haptics::SetSupported(true);
    EXPECT_EQ(pulse.Strength(), 0.0f);
}
