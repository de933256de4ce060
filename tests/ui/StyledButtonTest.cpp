/*
 * Drives one primary button through the fixture's UI system and checks its clicks, its haptic
 * ticks and its scale. Taps go through ui.Tap, while the scale tests send Down and Up separately
 * and step the engine between them, because the scale changes over frames. The vibration switch is
 * static, so the fixture puts it back after each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/haptics/TapticBroker.h"
#include "sdk/haptics/Haptics.h"

namespace uitest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kFrame = 1.0f / 60.0f;

class StyledButtonTest : public WindowFixture {
protected:
    StyledButtonTest() { sdk::Haptics::SetSupported(true); }
    // Reset here rather than in the test body, so a failed assertion cannot leave vibration off
    // for later tests.
    ~StyledButtonTest() override { Gameplay::TapticBroker::TaptickDisabled = false; }

    // Sends the event at the button's centre, with the press position equal to the current one, so
    // an Up reads as a release on the spot and not as a drag.
    void Pointer(engine::PointerEventType type) {
        engine::PointerEvent e;
        e.type = type;
        e.position = e.pressPosition =
            button.gameObject().GetComponent<engine::ui::RectTransform>()->ScreenCenter();
        ui.Dispatch(e);
    }
    float Scale() const { return button.transform().LocalScale().x; }

    engine::ui::Button& button = style.MakeButton(canvas.rectTransform(), "ClaimButton", "Claim",
                                                  UI::Style::ButtonKind::Primary, {260, 96});
    sdk::HapticsRecorder haptics;
};

TEST_F(StyledButtonTest, ATapTicksLightlyUnlessVibrationIsOff) {
    int clicks = 0;
    button.onClick.Subscribe([&] { ++clicks; });
    ASSERT_TRUE(ui.Tap("ClaimButton"));
    EXPECT_EQ(clicks, 1);
    EXPECT_THAT(haptics.Taps(), ElementsAre(sdk::HapticImpact::Light));

    haptics.Clear();
    Gameplay::TapticBroker::TaptickDisabled = true;
    ui.Tap("ClaimButton");
    EXPECT_EQ(clicks, 2);
    EXPECT_THAT(haptics.Taps(), IsEmpty());
}

TEST_F(StyledButtonTest, APressSinksTheButtonAndTheReleaseBringsItBack) {
    Pointer(engine::PointerEventType::Down);
    // Ten frames are about 0.17 s, by which time the sink to 0.92 must be complete; the release
    // below gets 15 frames, 0.25 s.
    engine.StepFrames(10, kFrame);
    EXPECT_FLOAT_EQ(Scale(), 0.92f);
    Pointer(engine::PointerEventType::Up);
    engine.StepFrames(15, kFrame);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(StyledButtonTest, AButtonThatCannotBeUsedDoesNotMove) {
    button.interactable = false;
    Pointer(engine::PointerEventType::Down);
    engine.StepFrames(10, kFrame);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(StyledButtonTest, AWindowHiddenMidPressShowsItsButtonsAtNormalSize) {
    Pointer(engine::PointerEventType::Down);
    engine.StepFrames(10, kFrame);
    // No frame is stepped between hiding and showing, so the scale has to be reset by the switch
    // itself. The later ten frames prove that the old press does not sink the button again.
    button.gameObject().SetActive(false);
    button.gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    engine.StepFrames(10, kFrame);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

}  // namespace
}  // namespace uitest
