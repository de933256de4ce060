/*
 * Builds a small canvas with four buttons and a coin label, and connects them to the quest
 * services, the events logger and the wallet. Construct has to store the dependencies before
 * Start, which initializes the services, subscribes to the wallet and then builds the UI.
 * OnDestroy disposes and unsubscribes only when Start got past its injection check.
 */
#include "common/quests/services/ExampleQuestContoller.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace QuillonCommon::Quests {

namespace {

constexpr const char* kCoins = "coins";

// A rectangle placed like a screen rectangle: from the top-left corner, y down.
// `at` from the top left, y down, as the example's positions are given.
engine::ui::RectTransform& ScreenRect(engine::ui::RectTransform& parent, std::string name,
                                      glm::vec2 at, glm::vec2 size) {
    // The y is negated on the way in: an `at` of {420, 10} becomes {420, -10}, ten units below the
    // parent's top edge.
    return engine::ui::CreateUiObject(parent, std::move(name), {0.0f, 1.0f}, size, {at.x, -at.y});
}

engine::ui::Label& Caption(engine::ui::RectTransform& rect, std::string text, float size) {
    engine::ui::RectTransform& caption = engine::ui::CreateUiObject(rect, "Text");
    // Anchors on opposite corners with zero offsets stretch the caption over the whole parent, so
    // it follows the parent's size.
    caption.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    caption.SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
    auto& label = caption.gameObject().AddComponent<engine::ui::Label>();
    label.text = std::move(text);
    label.fontSize = size;
    return label;
}

}  // namespace

void ExampleQuestContoller::Construct(IAchievementsService& achievementsService,
                                      IDailyQuestService& dailyQuestService,
                                      IEventsLogger& eventsLogger,
                                      UserProfile::BaseUserProfileModel& profile) {
    // Only addresses are kept, so the four objects must outlive this component. Start takes a
    // non-null _profile as the sign that injection has happened.
    _achievementsService = &achievementsService;
    _dailyQuestService = &dailyQuestService;
    _eventsLogger = &eventsLogger;
    _profile = &profile;
}

void ExampleQuestContoller::Start() {
    // Not injected: the scene was built without the module.
    if (!_profile) return;
    // Tells OnDestroy that there is something to undo. Without it, a component that was never
    // injected would call Dispose through null pointers.
    _started = true;
    // Read before Build, which puts the count into the label's first text; later values arrive
    // through OnWalletUpdated.
    _coins = _profile->GetCurrencyCount(kCoins);
    _achievementsService->Initialize();
    _dailyQuestService->Initialize();
    _profile->OnWalletUpdated.Subscribe(this, &ExampleQuestContoller::OnWalletUpdated);
    Build();
}

void ExampleQuestContoller::OnDestroy() {
    if (!_started) return;
    _achievementsService->Dispose();
    _dailyQuestService->Dispose();
    _profile->OnWalletUpdated.Unsubscribe(this, &ExampleQuestContoller::OnWalletUpdated);
}

void ExampleQuestContoller::Build() {
    auto& canvas = engine::ui::CreateCanvas(gameObject().scene(), "ExampleQuestsCanvas");
    // The positions and sizes below are in these units: the top row ends at 820 + 400 = 1220,
    // inside the width of 1280.
    canvas.referenceResolution = {1280.0f, 720.0f};
    engine::ui::RectTransform& root = canvas.rectTransform();
    struct Entry {
        const char* name;
        const char* text;
        glm::vec2 at, size;
        // A member pointer per entry lets one loop create and subscribe all the buttons; a new
        // button needs only a new entry and a handler without arguments.
        void (ExampleQuestContoller::*handler)();
    };
    const Entry entries[] = {
        {"ExampleAchievementsButton",
         "Achievements",
         {0, 10},
         {400, 100},
         &ExampleQuestContoller::OpenAchievements},
        {"ExampleDailyQuestsButton",
         "Daily Quests",
         {420, 10},
         {400, 100},
         &ExampleQuestContoller::OpenDailyQuests},
        {"ExampleTestTypeButton", "+", {0, 120}, {50, 50}, &ExampleQuestContoller::LogTestType},
        {"ExampleTestType1Button", "+", {70, 120}, {50, 50}, &ExampleQuestContoller::LogTestType1},
    };
    for (const Entry& e : entries) {
        engine::ui::RectTransform& rect = ScreenRect(root, e.name, e.at, e.size);
        rect.gameObject().AddComponent<engine::ui::Image>().color = {0.2f, 0.2f, 0.2f, 0.8f};
        Caption(rect, e.text, 32.0f).color = {1.0f, 1.0f, 1.0f, 1.0f};
        rect.gameObject().AddComponent<engine::ui::Button>().onClick.Subscribe(this, e.handler);
    }
    engine::ui::RectTransform& coins = ScreenRect(root, "ExampleCoinsLabel", {820, 10}, {400, 100});
    _coinsLabel = &Caption(coins, kCoinsPrefix + std::to_string(_coins), 50.0f);
}

void ExampleQuestContoller::OnWalletUpdated() {
    _coins = _profile->GetCurrencyCount(kCoins);
    // The subscription is made before Build creates the label, so a wallet change in between finds
    // a null pointer; the stored count is still updated and Build shows it.
    if (_coinsLabel) _coinsLabel->text = kCoinsPrefix + std::to_string(_coins);
}

// ShowWindow throws for an active quest that the configuration lacks. Catching it here keeps the
// exception from passing through the button's click event.
void ExampleQuestContoller::OpenDailyQuests() {
    try {
        _dailyQuestService->ShowWindow();
    } catch (const std::exception& e) {
        engine::Log::Error("The daily quests cannot be shown: {}", e.what());
    }
}

void ExampleQuestContoller::Log(EventType type) {
    // Content without an achievement of that kind refuses the event; the example says so.
    try {
        _eventsLogger->LogEvent(type);
    } catch (const std::exception& e) {
        engine::Log::Error("{}", e.what());
    }
}

}  // namespace QuillonCommon::Quests
