/*
 * Checks where pointer events end up: which object is hit first, what blocks it, when a press
 * counts as a click, and whether a drag stays in the UI or reaches the scene. Rectangles are
 * placed with y up from the canvas bottom, but pointers are sent with y down from the top, so
 * canvas y 150 is pointer y 810 on the 960-high screen. Buttons made here share one click counter,
 * which tests compare with the clicks they expect.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui::testing {
namespace {

class PointerRoutingTest : public UiFixture {
protected:
    Button& AddButton(RectTransform& parent, std::string name, glm::vec2 position,
                      glm::vec2 size = {100, 100}) {
        Image& image = AddImage(parent, std::move(name), position, size);
        auto& button = image.gameObject().AddComponent<Button>();
        button.onClick.Subscribe([this] { ++clicks; });
        return button;
    }
    // Even an Up carries its own position as pressPosition, so where the press began is known only
    // from the Down sent before it.
    void Send(PointerEventType type, glm::vec2 at, int pointer = 0) {
        PointerEvent e;
        e.type = type;
        e.position = at;
        e.pressPosition = at;
        e.pointerId = pointer;
        ui.Dispatch(e);
    }
    int clicks = 0;
};

// Records what a drag receiver gets.
struct DragRecorder : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
    std::vector<std::pair<char, glm::vec2>> events;
    void OnBeginDrag(const PointerEvent& e) override { events.push_back({'B', e.position}); }
    void OnDrag(const PointerEvent& e) override { events.push_back({'D', e.position}); }
    void OnEndDrag(const PointerEvent& e) override { events.push_back({'E', e.position}); }
};

TEST_F(PointerRoutingTest, SiblingOrderDecidesDrawOrderAndHitOrder) {
    Image& back = AddImage(root, "back", {100, 100}, {100, 100}, {1, 0, 0, 1});
    Image& front = AddImage(root, "front", {150, 150}, {100, 100}, {0, 0, 1, 1});
    const glm::vec2 overlap{175, 960 - 175};

    const UiDrawList& list = Draw();
    ASSERT_EQ(list.vertices.size(), 8u);
    EXPECT_EQ(list.vertices.front().color, back.color);
    EXPECT_EQ(list.vertices.back().color, front.color);
    EXPECT_EQ(ui.HitTest(overlap), &front.gameObject());

    back.transform().SetAsLastSibling();
    Draw();
    EXPECT_EQ(ui.DrawList().vertices.back().color, back.color);
    EXPECT_EQ(ui.HitTest(overlap), &back.gameObject());
}

TEST_F(PointerRoutingTest, ChildrenAreHitBeforeTheirParentAndLaterCanvasesFirst) {
    Image& parent = AddImage(root, "parent", {0, 0}, {300, 300});
    Image& child = AddImage(*parent.rectTransform(), "child", {0, 0}, {100, 100});
    ui.Layout();
    // Pointer y 910 is canvas y 50, inside both rectangles; the next point, canvas 250, 250, lies
    // in the parent only.
    EXPECT_EQ(ui.HitTest({50, 910}), &child.gameObject());
    EXPECT_EQ(ui.HitTest({250, 710}), &parent.gameObject());

    Canvas& overlay = CreateCanvas(scene, "Overlay");
    overlay.sortOrder = 1;
    Image& cover = AddImage(overlay.rectTransform(), "cover", {0, 0}, {540, 960});
    // Both canvases cover the point. Order 2 beats the overlay's 1 although the overlay was
    // created later; at 0 the canvas falls behind it.
    canvas.sortOrder = 2;
    ui.Layout();
    EXPECT_EQ(ui.HitTest({50, 910}), &child.gameObject()) << "higher sort order is in front";
    canvas.sortOrder = 0;
    ui.Layout();
    EXPECT_EQ(ui.HitTest({50, 910}), &cover.gameObject());
}

TEST_F(PointerRoutingTest, WhatIsInFrontBlocksUnlessItLetsPointersThrough) {
    struct Case {
        const char* front;
        bool raycastTarget, groupBlocks;
        int clicks;
    } cases[] = {
        {"image", true, true, 0},
        {"image in a group that lets pointers through", true, false, 1},
        {"image that is not a raycast target", false, true, 1},
    };
    for (const Case& c : cases) {
        clicks = 0;
        RectTransform& layer = CreateUiObject(root, "layer");
        AddButton(layer, "Play", {100, 100});
        Image& cover = AddImage(layer, "cover", {0, 0}, {540, 960}, {0, 0, 0, 0.5f});
        cover.raycastTarget = c.raycastTarget;
        cover.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = c.groupBlocks;
        // Tap returns true once it finds an active object of that name, even when the cover takes
        // the pointer, so only the counter shows whether the click arrived.
        EXPECT_TRUE(ui.Tap("Play"));
        EXPECT_EQ(clicks, c.clicks) << c.front;
        // Tap picks the first active object with the name, so a layer left from the previous case
        // would be tapped instead of the new one.
        engine.scenes().DestroyImmediate(layer.gameObject());
    }
    // Labels take no pointers by default, so text on a button does not block it.
    AddButton(root, "Buy", {100, 100});
    // A later sibling with the same rectangle is in front of the button, so the tap arrives only
    // because the label lets it through.
    RectTransform& caption = Rect(root, "caption", {100, 100}, {100, 100});
    caption.gameObject().AddComponent<Label>().text = "BUY";
    clicks = 0;
    ui.Tap("Buy");
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRoutingTest, TapByNameClicksOnceAndRespectsInteractable) {
    Button& button = AddButton(root, "Claim", {100, 100});
    EXPECT_TRUE(ui.Tap("Claim"));
    EXPECT_EQ(clicks, 1);

    button.interactable = false;
    ui.Tap("Claim");
    EXPECT_EQ(clicks, 1);

    button.interactable = true;
    auto& group = root.gameObject().AddComponent<CanvasGroup>();
    group.interactable = false;
    ui.Tap("Claim");
    EXPECT_EQ(clicks, 1) << "a group that is not interactable switches buttons off";
    group.interactable = true;

    button.gameObject().SetActive(false);
    LogCapture log;
    EXPECT_FALSE(ui.Tap("Claim"));
    EXPECT_TRUE(log.Contains("Claim"));
    // The first active object of that name is the one tapped.
    AddButton(root, "Claim", {300, 300});
    EXPECT_TRUE(ui.Tap("Claim"));
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerRoutingTest, ClickNeedsTheReleaseOverThePressedButton) {
    Button& button = AddButton(root, "ok", {100, 100});
    const glm::vec2 on{150, 810}, off{400, 300};
    struct Case {
        std::vector<std::pair<PointerEventType, glm::vec2>> stream;
        int clicks;
        const char* what;
    } cases[] = {
        {{{PointerEventType::Down, on}, {PointerEventType::Up, on}, {PointerEventType::Tap, on}},
         1,
         "a tap after the release is the same gesture"},
        {{{PointerEventType::Tap, on}}, 1, "a tap on its own"},
        {{{PointerEventType::Down, on}, {PointerEventType::Up, off}}, 0, "released elsewhere"},
        {{{PointerEventType::Down, off}, {PointerEventType::Up, on}}, 0, "pressed elsewhere"},
        {{{PointerEventType::Down, on},
          {PointerEventType::BeginDrag, on},
          {PointerEventType::Drag, on + glm::vec2(20, 0)},
          {PointerEventType::EndDrag, on},
          {PointerEventType::Up, on}},
         1,
         "a button does not drag, so moving on it still clicks"},
    };
    // The streams share one button and pointer 0 with no reset between them, so each must leave
    // nothing behind: the lone Tap of the second case has to click although the Tap ending the
    // first was not counted.
    for (const Case& c : cases) {
        clicks = 0;
        for (auto [type, at] : c.stream) Send(type, at);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }

    // Pressed look while held.
    Send(PointerEventType::Down, on);
    // Vertex 0 belongs to the button, the only graphic here. Its colour dates from the last build,
    // so each state change needs a Draw before the check.
    Draw();
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(ui.DrawList().vertices[0].color, button.pressedColor);
    Send(PointerEventType::Up, on);
    Draw();
    EXPECT_EQ(ui.DrawList().vertices[0].color, button.normalColor);
    button.interactable = false;
    Draw();
    EXPECT_EQ(ui.DrawList().vertices[0].color, button.disabledColor);
}

TEST_F(PointerRoutingTest, UnclaimedDragsReachSceneReceiversWithPixelPositions) {
    Scene& game = engine.scenes().CreateScene("Game");
    auto& input = game.CreateObject("Input").AddComponent<DragRecorder>();
    // A UI object that handles drags only when it is hit, never as a receiver.
    auto& uiDragger = CreateUiObject(root, "strip").gameObject().AddComponent<DragRecorder>();
    AddImage(root, "panel", {0, 0}, {540, 200});

    // Two steps give one Drag at the midpoint, 120, 250, and one at the end, where EndDrag
    // follows. The start is canvas y 660, far above the 200-high panel.
    ui.Drag({100, 300}, {140, 200}, 2);
    const std::vector<std::pair<char, glm::vec2>> expected = {
        {'B', {100, 300}}, {'D', {120, 250}}, {'D', {140, 200}}, {'E', {140, 200}}};
    EXPECT_EQ(input.events, expected);
    EXPECT_TRUE(uiDragger.events.empty());

    input.events.clear();
    // Pointer y 900 is canvas y 60. The panel has no drag handler and the pointer leaves it on the
    // way to 500, yet the scene gets nothing: the start decides.
    ui.Drag({100, 900}, {100, 500});  // starts on the panel
    EXPECT_TRUE(input.events.empty());

    input.gameObject().SetActive(false);
    ui.Drag({100, 300}, {140, 200});
    EXPECT_TRUE(input.events.empty());
}

TEST_F(PointerRoutingTest, ScrollingAListCancelsTheClickOfTheButtonPressed) {
    RectTransform& view = Rect(root, "view", {0, 0}, {200, 200});
    view.gameObject().AddComponent<Image>();
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    RectTransform& content = CreateUiObject(view, "content");
    // The content hangs from the view's top edge, as wide as the view and 600 high, so its bottom
    // is at canvas y -400. The item at 500 therefore covers canvas y 100 to 200, the upper half of
    // the view.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 600});
    scroll.content = &content;
    Button& item = AddButton(content, "item", {0, 500}, {200, 100});  // the top row

    // A short scroll keeps the item under the finger, so only the cancel
    // stops the click.
    const glm::vec2 start = item.gameObject().GetComponent<RectTransform>()->ScreenCenter();
    ui.Drag(start, start - glm::vec2(0, 30));
    // The item has moved up with the content to canvas y 130 to 230, and the pointer, now at
    // canvas y 180, is still on it.
    EXPECT_EQ(ui.HitTest(start - glm::vec2(0, 30)), &item.gameObject());
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(scroll.ContentPosition().y, 30.0f, 1e-3f);
}

}  // namespace
}  // namespace engine::ui::testing
