/*
 * These tests pin down which TaptickValue becomes which HapticImpact, what silences a tap and
 * which recorders hear it. The disabled and supported flags are static, so a test that changes
 * them puts them back at its end.
 */
#include <gtest/gtest.h>

#include "gameplay/haptics/TapticBroker.h"
#include "sdk/haptics/Haptics.h"

using namespace Gameplay;
using sdk::HapticImpact;

TEST(TapticBrokerTest, OnlyImpactsTapAndNothingWhileDisabled) {
    sdk::HapticsRecorder haptics;
    TapticBroker::TaptickDisabled = false;
    // Eight values go in and three taps come out: notifications, the selection and the undefined
    // value 42 give none.
    for (TaptickValue v :
         {TaptickValue::NotificationSuccess, TaptickValue::NotificationWarning,
          TaptickValue::NorificationError, TaptickValue::Selection, TaptickValue::ImpactLight,
          TaptickValue::ImpactMedium, TaptickValue::ImpactHeavy, static_cast<TaptickValue>(42)})
        TapticBroker::Vibrate(v);
    EXPECT_EQ(haptics.Taps(), (std::vector<HapticImpact>{HapticImpact::Light, HapticImpact::Medium,
                                                         HapticImpact::Heavy}));
    TapticBroker::TaptickDisabled = true;
    TapticBroker::Vibrate(TaptickValue::ImpactLight);
    EXPECT_EQ(haptics.Taps().size(), 3u);
    // The flag is cleared before support is switched off, so the next silence can only come from
    // the missing support.
    TapticBroker::TaptickDisabled = false;
    sdk::Haptics::SetSupported(false);
    TapticBroker::Vibrate(TaptickValue::ImpactHeavy);
    EXPECT_EQ(haptics.Taps().size(), 3u);
    sdk::Haptics::SetSupported(true);
}

TEST(TapticBrokerTest, TapsReachOnlyTheRecordersThatLiveAtTheTime) {
    TapticBroker::TaptickDisabled = false;
    TapticBroker::Vibrate(TaptickValue::ImpactHeavy);  // nobody listens: nothing is kept
    sdk::HapticsRecorder outer;
    EXPECT_TRUE(outer.Taps().empty());
    TapticBroker::Vibrate(TaptickValue::ImpactLight);
    {
        // Recorders nest: while the inner one lives, the outer one still hears the same tap, as
        // its final list shows.
        sdk::HapticsRecorder inner;
        TapticBroker::Vibrate(TaptickValue::ImpactMedium);
        EXPECT_EQ(inner.Taps(), std::vector<HapticImpact>{HapticImpact::Medium});
    }
    TapticBroker::Vibrate(TaptickValue::ImpactHeavy);
    EXPECT_EQ(outer.Taps(), (std::vector<HapticImpact>{HapticImpact::Light, HapticImpact::Medium,
                                                       HapticImpact::Heavy}));
    outer.Clear();
    EXPECT_TRUE(outer.Taps().empty());
}
