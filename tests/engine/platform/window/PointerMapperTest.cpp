/*
 * Feeds hand-made SDL mouse and finger events to a PointerMapper and checks the pointer events
 * that reach its sink. A press opens a pointer, and moving past a threshold turns it into a drag.
 * The release then sends Up followed by Tap or EndDrag. The fixture's sink collects the events,
 * and its one mapper keeps pressed pointers between calls, so each sequence has to end released or
 * cancelled.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/window/PointerMapper.h"

using engine::PointerEvent;
using engine::PointerEventType;
using engine::platform::PointerMapper;
using T = PointerEventType;

namespace {

// SDL_Event is a union, so only the member that belongs to the type is filled. Coordinates lose
// their fraction, as SDL gives mouse positions as whole numbers.
SDL_Event Mouse(Uint32 type, float x, float y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<Sint32>(x);
        e.motion.y = static_cast<Sint32>(y);
        e.motion.which = which;
    } else {
        e.button.x = static_cast<Sint32>(x);
        e.button.y = static_cast<Sint32>(y);
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

// Finger positions are fractions of the window from 0 to 1, not pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class PointerMapperTest : public ::testing::Test {
  protected:
    // Declared before `mapper`, whose sink writes into it, so it is built first and destroyed
    // last.
    std::vector<PointerEvent> events;
    PointerMapper mapper{[this](const PointerEvent& e) { events.push_back(e); }};
    std::vector<T> Types() const {
        std::vector<T> out;
        for (const auto& e : events) out.push_back(e.type);
        return out;
    }
};

TEST_F(PointerMapperTest, PressesBecomeTapsOrDragsByTheThreshold) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> input;
        std::vector<T> expected;
    };
    // The jitter moves 6 by 6, a distance of about 8.5, and stays a tap. In the drag the first
    // move of 5 sends nothing, the one at distance 20 sends BeginDrag, and the next sends Drag. A
    // flick crosses the threshold only at its release, so BeginDrag is sent late, just before Up.
    const Case cases[] = {
        {"still press",
         {Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), Mouse(SDL_MOUSEBUTTONUP, 10, 10)},
         {T::Down, T::Up, T::Tap}},
        {"jitter under the threshold",
         {Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), Mouse(SDL_MOUSEMOTION, 16, 16),
          Mouse(SDL_MOUSEBUTTONUP, 13, 13)},
         {T::Down, T::Up, T::Tap}},
        {"drag",
         {Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), Mouse(SDL_MOUSEMOTION, 15, 10),
          Mouse(SDL_MOUSEMOTION, 30, 10), Mouse(SDL_MOUSEMOTION, 60, 40),
          Mouse(SDL_MOUSEBUTTONUP, 60, 40)},
         {T::Down, T::BeginDrag, T::Drag, T::Up, T::EndDrag}},
        {"flick with no move events",
         {Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), Mouse(SDL_MOUSEBUTTONUP, 200, 10)},
         {T::Down, T::BeginDrag, T::Up, T::EndDrag}},
        {"moves without a press, other buttons, touch echoes",
         {Mouse(SDL_MOUSEMOTION, 50, 50), Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT),
          Mouse(SDL_MOUSEBUTTONUP, 5, 5, SDL_BUTTON_RIGHT),
          Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          Mouse(SDL_MOUSEBUTTONUP, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
         {}},
        {"release without a press", {Mouse(SDL_MOUSEBUTTONUP, 5, 5)}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        for (const SDL_Event& e : c.input) mapper.Handle(e);
        EXPECT_EQ(Types(), c.expected);
        // The mapper goes on to the next case, so a pointer left pressed here would spoil that
        // one.
        EXPECT_FALSE(mapper.AnyPressed());
    }
}

TEST_F(PointerMapperTest, DeltasAddUpToTheWholeMoveAndPositionsAreScreenPixels) {
    // A high-DPI window: two pixels per point, 1080 x 1920 pixels.
    mapper.SetScreen({1080, 1920}, {2, 2});
    // The threshold grows with the pixels per point: 20 pixels are 10 points at this density.
    EXPECT_FLOAT_EQ(mapper.DragThreshold(), 20.0f);
    for (const SDL_Event& e : {Mouse(SDL_MOUSEBUTTONDOWN, 100, 100),
                               Mouse(SDL_MOUSEMOTION, 103, 100), Mouse(SDL_MOUSEMOTION, 120, 110),
                               Mouse(SDL_MOUSEMOTION, 150, 90), Mouse(SDL_MOUSEBUTTONUP, 151, 91)})
        mapper.Handle(e);
    // The move to 103 is 6 pixels and under the threshold, yet it must not be lost from the sum.
    // From (100, 100) to (151, 91) is (51, -9) points, or (102, -18) pixels.
    glm::vec2 sum(0.0f);
    for (const auto& e : events) {
        sum += e.delta;
        EXPECT_EQ(e.pressPosition, glm::vec2(200, 200));
        EXPECT_EQ(e.pointerId, 0);
    }
    EXPECT_EQ(events.front().position, glm::vec2(200, 200));
    EXPECT_EQ(events.back().position, glm::vec2(302, 182));
    EXPECT_EQ(sum, glm::vec2(102, -18));

    // Fingers come as fractions of the window.
    events.clear();
    // Half of 1080 is 540 and a quarter of 1920 is 480. SDL's finger id 77 becomes pointer 1, as 0
    // is the mouse.
    mapper.Handle(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].position, glm::vec2(540, 480));
    EXPECT_EQ(events[0].pointerId, 1);
}

TEST_F(PointerMapperTest, FingersAreSeparatePointersAndCancellingEndsThemWithoutTaps) {
    mapper.Handle(Finger(SDL_FINGERDOWN, 11, 0.1f, 0.1f));
    mapper.Handle(Finger(SDL_FINGERDOWN, 22, 0.9f, 0.9f));
    mapper.Handle(Finger(SDL_FINGERMOTION, 22, 0.5f, 0.5f));
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].pointerId, 1);
    EXPECT_EQ(events[1].pointerId, 2);
    EXPECT_EQ(events[2].type, T::BeginDrag);
    EXPECT_EQ(events[2].pointerId, 2);

    events.clear();
    mapper.Handle(Finger(SDL_FINGERUP, 11, 0.1f, 0.1f));
    EXPECT_EQ(Types(), (std::vector<T>{T::Up, T::Tap}));
    // The freed id is handed out again.
    mapper.Handle(Finger(SDL_FINGERDOWN, 33, 0.2f, 0.2f));
    EXPECT_EQ(events.back().pointerId, 1);

    events.clear();
    mapper.CancelAll();
    EXPECT_FALSE(mapper.AnyPressed());
    // Sorted because the order in which the two pointers end is not part of the rule. Finger 22
    // was dragging and gives Up and EndDrag; finger 33 was still and gives Up alone.
    std::vector<T> types = Types();
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (std::vector<T>{T::EndDrag, T::Up, T::Up}));  // no Tap for either
}

TEST_F(PointerMapperTest, ASinkThatCancelsDuringADragLeavesNothingPressed) {
    // Set once the mapper exists and before the first event, as the sink needs the mapper it
    // belongs to.
    PointerMapper* self = nullptr;
    std::vector<T> seen;
    PointerMapper reentrant([&](const PointerEvent& e) {
        seen.push_back(e.type);
        if (e.type == T::BeginDrag) self->CancelAll();
    });
    self = &reentrant;
    reentrant.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 0, 0));
    // This release starts a drag late, and the sink cancels in the middle of Handle. CancelAll
    // sends Up and EndDrag; when control returns, Handle must notice that the press is gone, or
    // both would be sent twice.
    reentrant.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 0));
    EXPECT_EQ(seen, (std::vector<T>{T::Down, T::BeginDrag, T::Up, T::EndDrag}));
    EXPECT_FALSE(reentrant.AnyPressed());
}

}  // namespace
