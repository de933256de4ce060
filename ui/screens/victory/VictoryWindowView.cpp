/*
 * Builds the victory window in code and gives its controller a small surface to drive it. Create
 * assembles the backdrop, panel, labels, claim button and coin flight, stores references to them
 * in the view and leaves the root inactive. Afterwards SetWinLevelReward prepares a showing,
 * AnimatedShow fades it in, and a click travels through ClaimButtonClick to the controller, which
 * answers with AnimateCoinsSpawn.
 */
#include "ui/screens/victory/VictoryWindowView.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Windows::VictoryWindow {
namespace {

constexpr glm::vec2 kPanelSize{460.0f, 460.0f};
// Below the centre, so the HUD's coin counter stays clear of the title on short screens.
constexpr float kPanelDrop = 70.0f;
constexpr float kLevelTextSize = 72.0f;
constexpr glm::vec4 kLevelColor{0.93f, 0.45f, 0.12f, 1.0f};

// The component's object must already carry a RectTransform, as the result is dereferenced without
// a check.
engine::ui::RectTransform& RectOf(engine::Component& c) {
    return *c.gameObject().GetComponent<engine::ui::RectTransform>();
}

}  // namespace

VictoryWindowView& VictoryWindowView::Create(engine::ui::RectTransform& parent,
                                             const UI::Style::UiStyle& style,
                                             engine::ui::RectTransform* coinTarget) {
    engine::ui::RectTransform& root = style.WindowRoot(parent, kRoot, true);
    root.gameObject().AddComponent<engine::ui::CanvasGroup>();
    auto& animator = root.gameObject().AddComponent<UI::Motion::ScreenAlphaAnimator>();
    animator.enableAnimatedAppearence = true;

    // Heights from the panel's centre: the ribbon takes 124 to 220, the level text 20 to 120, the
    // reward chip -56 to 16 and the claim button -192 to -88. The gaps are small, so a taller row
    // means moving its neighbours.
    engine::ui::RectTransform& panel = style.Panel(root, "Panel", kPanelSize);
    panel.SetAnchoredPosition({0.0f, -kPanelDrop});
    style.Title(panel, "Title", "Level complete!");
    engine::ui::RectTransform& levelRect = engine::ui::CreateUiObject(panel, "Level");
    // Anchored to both side edges, the rectangle has a relative width: 460 - 40 = 420 units.
    levelRect.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    levelRect.SetSizeDelta({-40.0f, 100.0f});
    levelRect.SetAnchoredPosition({0.0f, 70.0f});
    engine::ui::Label& level = style.Text(levelRect, "LevelLabel", "LEVEL 1");
    level.fontSize = kLevelTextSize;
    level.color = kLevelColor;
    engine::ui::Label& reward = style.Number(panel, "RewardLabel", 0, {0.0f, -20.0f}, true);
    engine::ui::Button& claim =
        style.MakeButton(panel, kClaimButton, "Claim", UI::Style::ButtonKind::Primary,
                         {300.0f, 104.0f}, {0.0f, -140.0f});

    // The window's own flight: it ends with the window, so a hidden window credits nothing more.
    engine::ui::RectTransform& flight = engine::ui::CreateUiObject(root, "CoinsFlight");
    flight.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    flight.SetSizeDelta({0.0f, 0.0f});
    engine::ui::RectTransform& zone = engine::ui::CreateUiObject(flight, "SpawnZone");
    zone.SetSizeDelta({240.0f, 120.0f});
    // The zone hangs from the full-window flight, not the panel, so the panel's drop is added by
    // hand: -20 - 70 = -90, the height of the reward chip. Coins thus leave from the number they
    // pay out.
    zone.SetAnchoredPosition({0.0f, -20.0f - kPanelDrop});
    engine::ui::Image& model = style.CoinIcon(flight, "CoinTemplate", 64.0f);
    // The template is only a source for copies and must not be seen itself.
    model.gameObject().SetActive(false);
    auto& spawner = flight.gameObject().AddComponent<UI::CoinsUiSpawner>();
    spawner._coinsSpawnZone = zone;
    spawner._toInstantiate = RectOf(model);
    spawner._targetRect = coinTarget;
    spawner._startSize = {72.0f, 72.0f};
    spawner._endSize = {52.0f, 52.0f};

    auto& view = root.gameObject().AddComponent<VictoryWindowView>();
    view.levelLabel = level;
    view.rewardLabel = reward;
    view.claimButton = claim;
    view.cointSpawner = spawner;
    view.alphaAnimator = animator;
    root.gameObject().SetActive(false);
    return view;
}

void VictoryWindowView::Start() {
    if (engine::ui::Button* button = claimButton.Get())
        button->onClick.Subscribe(this, &VictoryWindowView::OnClaimButtonClicked);
}

void VictoryWindowView::OnDestroy() {
    if (engine::ui::Button* button = claimButton.Get())
        button->onClick.Unsubscribe(this, &VictoryWindowView::OnClaimButtonClicked);
}

// Called before each showing: it replaces the placeholder texts from Create and undoes the
// disabling done by AnimateCoinsSpawn.
void VictoryWindowView::SetWinLevelReward(int level, int coinsCount) {
    if (engine::ui::Label* label = levelLabel.Get()) label->text = "LEVEL " + std::to_string(level);
    if (engine::ui::Label* label = rewardLabel.Get()) label->text = std::to_string(coinsCount);
    if (engine::ui::Button* button = claimButton.Get()) button->interactable = true;
}

void VictoryWindowView::AnimatedShow() {
    if (UI::Motion::ScreenAlphaAnimator* animator = alphaAnimator.Get()) animator->Show();
}

// The button goes off before the coins start. The callback travels with the spawner, so if that is
// gone nothing is credited.
void VictoryWindowView::AnimateCoinsSpawn(int reward, UI::CoinsUiSpawner::Callback callback) {
    if (engine::ui::Button* button = claimButton.Get()) button->interactable = false;
    if (UI::CoinsUiSpawner* spawner = cointSpawner.Get())
        spawner->SpawnCoins(reward, std::move(callback));
}

}  // namespace Windows::VictoryWindow
