#include <gtest/gtest.h>

#include "gameplay/haptics/TapticBroker.h"
#include "sdk/haptics/Haptics.h"

using namespace Gameplay;

TEST(TapticBrokerTest, OnlyImpactsTapAndNothingWhileDisabled) {
    sdk::Haptics::Clear();
    TapticBroker::TaptickDisabled = false;
    for (TaptickValue v :
         {TaptickValue::NotificationSuccess, TaptickValue::NotificationWarning,
          TaptickValue::NorificationError, TaptickValue::Selection, TaptickValue::ImpactLight,
          TaptickValue::ImpactMedium, TaptickValue::ImpactHeavy, static_cast<TaptickValue>(42)})
        TapticBroker::Vibrate(v);
    EXPECT_EQ(sdk::Haptics::Taps(),
              (std::vector<sdk::HapticImpact>{sdk::HapticImpact::Light, sdk::HapticImpact::Medium,
                                              sdk::HapticImpact::Heavy}));
    TapticBroker::TaptickDisabled = true;
    TapticBroker::Vibrate(TaptickValue::ImpactLight);
    EXPECT_EQ(sdk::Haptics::Taps().size(), 3u);
    TapticBroker::TaptickDisabled = false;
    sdk::Haptics::SetSupported(false);
    TapticBroker::Vibrate(TaptickValue::ImpactHeavy);
    EXPECT_EQ(sdk::Haptics::Taps().size(), 3u);
    sdk::Haptics::SetSupported(true);
    sdk::Haptics::Clear();
}
