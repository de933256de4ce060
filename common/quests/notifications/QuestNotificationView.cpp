/*
 * Builds the quest banner and plays it for one notification at a time. Build creates the texts,
 * icons and animator that Show later uses, and leaves the banner in the "Empty" state. Show fills
 * in the content, waits for "Appear" to play, then returns to "Empty". Calls to Show should follow
 * one another, because they share the same texts and icons.
 */
#include "common/quests/notifications/QuestNotificationView.h"

#include <utility>

#include "common/EngineExtensions.h"
#include "engine/core/GameObject.h"
#include "ui/style/Palette.h"

namespace QuillonCommon::Quests {

namespace {

namespace Ext = Common::EngineExtensions;

// A track drives a single axis, so scaling the banner evenly takes one for x and one for y with
// the same keys.
engine::AnimationTrack ScaleTrack(const char* axis, std::vector<engine::Keyframe> keys) {
    return {"", std::string("localScale.") + axis, engine::AnimationCurve(std::move(keys))};
}

// "Appear" pops the banner in, holds it, and shrinks it away; "Empty" keeps it hidden.
engine::AnimatorController BannerController() {
    // The last two keys are placed from the end, so a longer duration lengthens the hold and
    // leaves the pop and the 0.25-second shrink as they are. The duration must stay above 0.55
    // seconds, or the shrink would start before the pop settles at 0.3.
    const float end = QuestNotificationView::kAppearSeconds;
    const std::vector<engine::Keyframe> pop = {{0.0f, 0.0f, 0.0f, 0.0f},
                                               {0.2f, 1.1f, 0.0f, 0.0f},
                                               {0.3f, 1.0f, 0.0f, 0.0f},
                                               {end - 0.25f, 1.0f, 0.0f, 0.0f},
                                               {end, 0.0f, 0.0f, 0.0f}};
    // Hiding is done by a scale of 0, not by deactivating the banner, so its animator stays active
    // between notifications.
    const std::vector<engine::Keyframe> hidden = {{0.0f, 0.0f, 0.0f, 0.0f}};
    engine::AnimatorController controller;
    controller.states = {{"Appear", ""}, {"Empty", ""}};
    controller.clips = {{"Appear", false, {ScaleTrack("x", pop), ScaleTrack("y", pop)}},
                        {"Empty", false, {ScaleTrack("x", hidden), ScaleTrack("y", hidden)}}};
    controller.defaultState = "Empty";
    return controller;
}

}  // namespace

QuestNotificationView& QuestNotificationView::Build(engine::ui::RectTransform& parent,
                                                    const ::UI::Style::UiStyle& style) {
    engine::ui::RectTransform& root = style.WindowRoot(parent, "QuestNotification", false);
    engine::ui::RectTransform& banner = style.Panel(root, "Banner", {640.0f, 220.0f});
    // Anchor and pivot share the middle of the top edge, so the banner hangs 40 units below it
    // whatever the parent's size.
    banner.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    banner.SetPivot({0.5f, 1.0f});
    banner.SetAnchoredPosition({0.0f, -40.0f});

    auto& view = banner.gameObject().AddComponent<QuestNotificationView>();
    view._header = &style.Title(banner, "Header", kAchievementHeader);
    engine::ui::RectTransform& body = engine::ui::CreateUiObject(banner, "Body");
    body.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // Keeps 150 units free on the left for the icon and 100 at the top for the header.
    body.SetOffsets({150.0f, 24.0f}, {-24.0f, -100.0f});
    view._description = &style.Text(body, "Description", "");
    view._achievementIcon = &style.CoinIcon(banner, "AchievementIcon", 96.0f);
    view._dailyIcon = &style.CoinIcon(banner, "DailyIcon", 96.0f);
    // Both icons are made by the same CoinIcon call, so the colour is what tells a daily quest
    // from an achievement.
    view._dailyIcon->color = ::UI::Style::Palette::Ribbon;
    // The icons take the same place, which works because Show activates one and deactivates the
    // other.
    for (engine::ui::Image* icon : {view._achievementIcon, view._dailyIcon}) {
        auto& rect = *icon->gameObject().GetComponent<engine::ui::RectTransform>();
        rect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        rect.SetAnchoredPosition({84.0f, -40.0f});
    }
    view._animator = &banner.gameObject().AddComponent<engine::Animator>();
    view._animator->SetController(BannerController());
    view._animator->Play("Empty");
    return view;
}

// The task data is taken by value, so the coroutine keeps its own copy whatever happens to the
// caller's. The view itself has to outlive the wait, since the animator is used again afterwards.
engine::Task<> QuestNotificationView::Show(NotificationType type, TaskData data, int stage) {
    const bool achievement = type == NotificationType::Achievement;
    Ext::SetActive(_dailyIcon->transform(), !achievement);
    Ext::SetActive(_achievementIcon->transform(), achievement);
    _header->text = achievement ? kAchievementHeader : kDailyHeader;
    _description->text = data.DescriptionOf(stage);
    // Texts and icons are set before this point, so the banner already has its new content when it
    // grows into view.
    co_await Ext::PlayAwaitable(*_animator, "Appear");
    _animator->Play("Empty");
}

}  // namespace QuillonCommon::Quests
