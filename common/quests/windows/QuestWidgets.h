#pragma once
// The pieces the quest windows share, in the game's UI style: a progress bar
// with its "{0}/{1}" label, a row's two looks (open and done or claimed)
// laid over each other, and the labels' formats.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "common/ui/MaskableProgress.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/style/UiStyle.h"

namespace QuillonCommon::Quests::QuestWidgets {

inline constexpr const char* kCompleted = "Completed";

// "{0}": a number.
std::string Amount(int amount);
// "{0}/{1}": the progress held to 0 .. target, and the target.
std::string ProgressOf(int progress, int target);
// Progress / target as a real number; an empty target counts as reached.
float FillOf(int progress, int target);

// A rectangle anchored and pivoted at `anchor` of `parent`.
engine::ui::RectTransform& Place(engine::ui::RectTransform& parent, std::string name,
                                 glm::vec2 anchor, glm::vec2 size, glm::vec2 position);
// A bar whose filler grows from the left, with its label over it.
UI::MaskableProgress& ProgressBar(engine::ui::RectTransform& parent, std::string name,
                                  glm::vec4 fill, glm::vec2 size, glm::vec2 position);
// Fills both bars alike.
void DrawBars(UI::MaskableProgress& normal, UI::MaskableProgress& disabled, int progress,
              int target);
// A sliced panel colour over all of `parent`; it takes no taps.
engine::ui::Image& Background(engine::ui::RectTransform& parent, std::string name,
                              const ::UI::Style::UiStyle& style, glm::vec4 color);
// A green chip saying the reward is taken.
engine::ui::RectTransform& CheckMark(engine::ui::RectTransform& parent,
                                     const ::UI::Style::UiStyle& style, glm::vec2 size,
                                     glm::vec2 position);
// A row's claim button centred at `position` from the row's centre, and its
// greyed twin that cannot be pressed, for a claim not yet reachable.
engine::ui::Button& ClaimButton(engine::ui::RectTransform& parent, std::string name,
                                const ::UI::Style::UiStyle& style, glm::vec2 position);
engine::ui::Button& DisabledButton(engine::ui::RectTransform& parent, std::string name,
                                   const ::UI::Style::UiStyle& style, glm::vec2 position);
// A label in the row's text colour, aligned as given.
engine::ui::Label& RowText(engine::ui::RectTransform& parent, std::string name,
                           const ::UI::Style::UiStyle& style, float size,
                           engine::ui::TextAnchor alignment);
// The reward's coin, grey when disabled.
engine::ui::Image& Coin(engine::ui::RectTransform& parent, std::string name,
                        const ::UI::Style::UiStyle& style, bool disabled, glm::vec2 position);
void SetActive(const engine::Component& component, bool active);
// Lets every label under `root` show new text a few frames late: the quest windows open
// with an animation, and a window full of new text would otherwise hold one long frame.
void DeferNewText(engine::GameObject& root);

// A quest window's root over all of `parent` (modal), with its window
// component, fading and popping in ("Appear") and out ("Disappear"); its
// panel fills the height, so it fits short screens too.
struct WindowParts {
    engine::ui::RectTransform* root = nullptr;
    engine::ui::RectTransform* panel = nullptr;
    engine::Animator* animator = nullptr;
};
WindowParts BuildWindow(engine::ui::RectTransform& parent, const ::UI::Style::UiStyle& style,
                        std::string name, std::string title);
// A vertical scroll view over the panel between `top` and `bottom` (from the
// panel's edges); returns its content, hung from the top.
engine::ui::ScrollRect& ScrollList(engine::ui::RectTransform& panel, float top, float bottom);
// Stacks `rows` down from the content's top and sizes the content to them.
void StackRows(engine::ui::ScrollRect& list, const std::vector<engine::Component*>& rows);
// A button at the panel's bottom, `x` from its centre.
engine::ui::Button& BottomButton(engine::ui::RectTransform& panel,
                                 const ::UI::Style::UiStyle& style, std::string name,
                                 std::string text, ::UI::Style::ButtonKind kind, float width,
                                 float x);

// The widgets of a list row, both looks laid over each other.
struct RowParts {
    engine::ui::Label* description = nullptr;
    engine::ui::Label* rewardLabel = nullptr;
    UI::MaskableProgress* progress = nullptr;
    UI::MaskableProgress* disabledProgress = nullptr;
    engine::ui::Button* claimButton = nullptr;
    engine::ui::Button* disabledClaimButton = nullptr;
    engine::GameObject* checkMark = nullptr;
    engine::ui::Image* coinIcon = nullptr;
    engine::ui::Image* disabledCoinIcon = nullptr;
    engine::ui::Image* disabledBackground = nullptr;
};
inline constexpr float kRowHeight = 128.0f;  // with the gap to the next row
// A row at the scene's root, hung from the top of the list it will join.
engine::ui::RectTransform& RowRoot(engine::Scene& scene, std::string name);
RowParts BuildRow(engine::ui::RectTransform& root, const ::UI::Style::UiStyle& style,
                  std::string claimName, std::string lockedName);

}  // namespace QuillonCommon::Quests::QuestWidgets
