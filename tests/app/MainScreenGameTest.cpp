// The main screen in the game as the program builds it: the Game scene from
// the repository's assets, then the Ui scene beside it, from an empty data
// folder, stepped headless.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "app/GameAssets.h"
#include "app/GameScene.h"
#include "app/GameState.h"
#include "app/MonoEventsBroadcaster.h"
#include "app/PlatformInstaller.h"
#include "app/ResourceWidgetDataProvider.h"
#include "app/ServiceSettings.h"
#include "app/ServiceWindowsDebugActions.h"
#include "app/SpriteAtlasesContainer.h"
#include "app/UiScene.h"
#include "common/profile/UserProfileInstaller.h"
#include "common/save/SaveSystemInstaller.h"
#include "engine/audio/SoundSwitch.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/di/Container.h"
#include "engine/di/DiSystem.h"
#include "engine/di/Installer.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/UiSystem.h"
#include "gameplay/debug/DebugOptions.h"
#include "gameplay/haptics/TapticBroker.h"
#include "gameplay/levels/LevelController.h"
#include "gameplay/levels/LevelsContainer.h"
#include "gameplay/progress/PlayerProgressContainer.h"
#include "gameplay/stage/Stage.h"
#include "sdk/debugconsole/DebugConsole.h"
#include "sdk/haptics/Haptics.h"
#include "services/ads/AdsInstaller.h"
#include "services/appversion/AppVersionComparerInstaller.h"
#include "services/remoteconfig/RemoteConfigInstaller.h"
#include "tests/app/UiSceneFixture.h"
#include "tests/support/OfflineCrossPromo.h"
#include "tests/support/ServiceWindowsProject.h"
#include "tests/support/TempFolder.h"
#include "ui/crosspromo/CrossPromoBannerLayout.h"
#include "ui/screens/main/BaseAnnouncer.h"
#include "ui/screens/main/ScaledStageImage.h"
#include "ui/screens/main/StagesBar.h"
#include "ui/windows/WindowsController.h"
#include "ui/windows/commands/HideWindowCommandProvider.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The HUD's coin counter finds its icon in the sprite atlases.
class AtlasesInstaller final : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Container& container) override {
        container.Bind<Core::Atlases::SpriteAtlasesContainer>().FromResource(
            Core::Atlases::SpriteAtlasesContainer::kResourcePath);
    }
};

// What the Ui scene asks of the project beyond the store pages and the wallet:
// the ads (with the lifecycle relay their adapter listens to), the version
// check and the resource widgets' provider.
class UiServicesInstaller final : public engine::di::Installer {
public:
    // The settings are taken by value and moved in, so the installer keeps its own copy for
    // InstallBindings to read.
    explicit UiServicesInstaller(app::ServiceSettings settings) : settings_(std::move(settings)) {}
    void InstallBindings(engine::di::Container& container) override {
        container.Bind<Core::MonoEventsBroadcaster>()
            .FromComponentInNewTemplate(Core::MonoEventsBroadcaster::kResourcePath)
            .AsSingle();
        container.Install<Integration::Scripts::RemoteConfig::RemoteConfigInstaller>(
            settings_.gameRemoteConfig);
        container.Install<AppVersionComparer::AppVersionComparerInstaller>();
        container.Install<Integration::Scripts::Ads::AdsInstaller>(settings_.ads,
                                                                   settings_.mediation);
        container.Bind<UI::Providers::ResourceWidgetDataProvider>().AsTransient();
    }

private:
    app::ServiceSettings settings_;
};

// Builds the running game in its constructor, so each test begins with both scenes loaded and the
// main screen open. Tests then act through taps, debug actions or raised events, step some frames
// with Seconds, and read the outcome from the state line or from the scene's objects.
class MainScreenGameTest : public ::testing::Test {
protected:
    MainScreenGameTest() {
        // The flag is static and outlives a test, and the vibration test turns it on through the
        // button. It is cleared here and again in the destructor so no test inherits it.
        Gameplay::TapticBroker::TaptickDisabled = false;
        // A fixed seed starts every test from the same random sequence.
        engine::Random::Shared().Seed(1);
        auto& di = engine.Get<engine::di::DiSystem>();
        // The project's installers go in before the first LoadScene, since the scenes draw on
        // these bindings as they start.
        di.AddProjectInstaller<Installers::PlatformInstaller>(preferences);
        di.AddProjectInstaller<testing_support::StorePagesInstaller>();
        di.AddProjectInstaller<AtlasesInstaller>();
        di.AddProjectInstaller<QuillonCommon::SaveSystem::SaveSystemInstaller>(folder.path());
        di.AddProjectInstaller<QuillonCommon::UserProfile::UserProfileInstaller>();
        di.AddProjectInstaller<testing_support::OfflineCrossPromoInstaller>();
        // The assets come before the service settings, which are read from their library.
        assets = std::make_unique<app::GameAssets>(engine, std::filesystem::path());
        // The restart window asks the ads; a network without fill restarts at once.
        app::ServiceSettings services =
            app::ServiceSettings::Read(assets->library(), app::Options{});
        services.mediation.mode = sdk::AdMode::NoFill;
        di.AddProjectInstaller<UiServicesInstaller>(std::move(services));
        assets->library().Load<Gameplay::LevelsContainer>(app::GameScene::kLevelsContainerPath);
        app::GameScene::Register(engine, {});
        app::UiScene::Register(engine, {});
        // The Game scene loads first and gets six frames to start; the Ui scene is then added
        // beside it, so the game stays loaded underneath.
        engine.scenes().LoadScene(app::GameScene::kName);
        Seconds(0.1f);
        engine.scenes().LoadScene(app::UiScene::kName, engine::LoadSceneMode::Additive);
        Seconds(0.1f);
    }
    ~MainScreenGameTest() override {
        // Shutting down in the destructor's body means the assets, the preferences and the folder
        // still exist while the engine stops. The members themselves go only afterwards.
        engine.Shutdown();
        Gameplay::TapticBroker::TaptickDisabled = false;
    }

    // Rounds to the nearest whole number of frames: 0.1 s is 6 frames, 3.2 s is 192.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) engine.Step(kFrame);
    }
    nlohmann::json State() { return nlohmann::json::parse(app::GameState::Line(engine)); }
    UI::MainScreen::StagesBar& Bar() {
        auto* bar = engine.scenes().FindObjectOfType<UI::MainScreen::StagesBar>(true);
        EXPECT_NE(bar, nullptr);
        return *bar;
    }
    // Reads how full each mark of the bar is, from the x scale of its filled image. The cast is to
    // a reference, so a mark of another type throws instead of being skipped.
    std::vector<float> Fills() {
        std::vector<float> fills;
        for (const auto& mark : Bar().existedStages)
            fills.push_back(dynamic_cast<UI::MainScreen::ScaledStageImage&>(*mark.Get())
                                .filledImage->transform()
                                .LocalScale()
                                .x);
        return fills;
    }
    // Tells whether the window's root object is active, which is not the same as being open: the
    // state line goes on listing the main screen while another window hides it.
    bool MainScreenShown() {
        engine::GameObject* root =
            engine.scenes().GetSceneByName(app::UiScene::kName)->FindObject("MainScreenWindow");
        return root && root->ActiveSelf();
    }
    bool Tap(const std::string& name) { return engine.Get<engine::ui::UiSystem>().Tap(name); }

    // Order matters here: the preferences are built on the folder's path and the assets on the
    // engine, and members are destroyed in reverse, so each goes before what it was built on.
    testing_support::TempFolder folder;
    engine::Preferences preferences{folder.path()};
    engine::Engine engine;
    std::unique_ptr<app::GameAssets> assets;
};

TEST_F(MainScreenGameTest, AFreshGameShowsTheMainScreenWithTheFirstLevelsBar) {
    const nlohmann::json state = State();
    EXPECT_EQ(state["Windows"], nlohmann::json::array({"MainScreenWindowController"}));
    EXPECT_EQ(state["Vibration"], true);
    EXPECT_EQ(Bar().currentLevelText->text, "1");
    EXPECT_EQ(Bar().nextLevelText->text, "2");
    // The bar has one mark for each stage of the level.
    EXPECT_EQ(static_cast<int>(Bar().existedStages.size()), state["StagesCount"].get<int>());
    EXPECT_TRUE(MainScreenShown());
}

TEST_F(MainScreenGameTest, ClearingAStageFillsItsMarkAndAnnouncesIt) {
    // Level 3 is the first of two stages; the debug action skips a level at once.
    Gameplay::DebugOptions::Current().WinLevel();
    Gameplay::DebugOptions::Current().WinLevel();
    Seconds(1.0f);
    // Level counts from zero while the bar's text counts from one, so two skipped levels give 2
    // here and "3" on the bar.
    ASSERT_EQ(State()["Level"], 2);
    ASSERT_EQ(State()["StagesCount"], 2);
    EXPECT_EQ(Bar().currentLevelText->text, "3");

    // Made after the two skips and just before the event, because the taps wanted are those of the
    // cleared stage.
    sdk::HapticsRecorder taps;
    // What the stage raises when its last cup is hit.
    Gameplay::LevelController& level = *Gameplay::LevelController::Instance.Get();
    // Raising the event on the active stage stands in for a real throw and leaves the level to
    // react as it would in play.
    Gameplay::Stage::OnStageCompletedEvent(*level.CurrentStages().at(level.ActiveStage()).Get());
    Seconds(1.0f);
    auto* announcer = engine.scenes().FindObjectOfType<UI::MainScreen::BaseAnnouncer>(true);
    ASSERT_NE(announcer, nullptr);
    EXPECT_TRUE(announcer->gameObject().ActiveSelf());
    // Clearing stage 0 of two moves play to stage 1. The first mark is then full at scale 1, and
    // the second, now in play, stands at 0.55.
    EXPECT_EQ(State()["ActiveStage"], 1);
    const std::vector<float> fills = Fills();
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_FLOAT_EQ(fills[0], 1.0f);
    EXPECT_NEAR(fills[1], 0.55f, 1e-3f);
    EXPECT_NE(std::find(taps.Taps().begin(), taps.Taps().end(), sdk::HapticImpact::Medium),
              taps.Taps().end());
    // The announcement is not a window, so the list still holds the main screen alone.
    EXPECT_EQ(State()["Windows"], nlohmann::json::array({"MainScreenWindowController"}));
}

TEST_F(MainScreenGameTest, TheEndOfPlayWindowsOpenOverTheMainScreenAndCloseThroughTheirButtons) {
    Gameplay::DebugOptions::Current().LoseStage();
    Seconds(1.0f);
    EXPECT_EQ(State()["Windows"],
              nlohmann::json::array({"MainScreenWindowController", "RestartWindowController"}));
    // The main screen is still in the list just checked, but its root is switched off while the
    // restart window is over it.
    EXPECT_FALSE(MainScreenShown());
    ASSERT_TRUE(Tap("RestartButton"));
    // Read with no frame stepped after the tap, so the window has to close within the tap itself.
    EXPECT_EQ(State()["Windows"], nlohmann::json::array({"MainScreenWindowController"}));
    EXPECT_TRUE(MainScreenShown());
    Seconds(2.0f);

    // The first level has one stage: clearing it completes the level.
    Gameplay::DebugOptions::Current().WinStage();
    Seconds(1.0f);
    EXPECT_EQ(State()["Windows"],
              nlohmann::json::array({"MainScreenWindowController", "VictoryWindowController"}));
    // Without fill no interstitial comes: 3 s after the claim the next level is in.
    ASSERT_TRUE(Tap("ClaimButton"));
    // 3.2 s is 192 frames, 12 more than the 180 of the 3 s wait, so rounding cannot leave the
    // check just short of the change.
    Seconds(3.2f);
    EXPECT_EQ(State()["Windows"], nlohmann::json::array({"MainScreenWindowController"}));
    EXPECT_EQ(Bar().currentLevelText->text, "2");
}

TEST_F(MainScreenGameTest, TheSixWindowsAreRegisteredOnceEachInTheirOrder) {
    auto& windows =
        apptest::UiContainer(engine).Resolve<UI::Windows::WindowsController::WindowsController>();
    // Comparing the whole list catches a missing window, one registered twice and a changed order
    // alike.
    EXPECT_EQ(windows.RegisteredWindowNames(),
              (std::vector<std::string>{"RestartWindowController", "VictoryWindowController",
                                        "MainScreenWindowController", "GameScreenWindowController",
                                        "AppUpdateWindowController", "NoAdsWindowController"}));
}

// The game screen, opened from the debug console in place of the main screen:
// each button closes it and opens its end-of-play window over the main screen.
TEST_F(MainScreenGameTest, TheGameScreenButtonsOpenTheVictoryAndTheRestartWindows) {
    // The console can run the action by name only once it has been added.
    app::ServiceWindowsDebugActions::AddTo(engine);
    auto& console = engine.Get<sdk::DebugConsole>();
    const struct {
        const char* button;
        const char* opens;
    } cases[] = {{"VictoryButton", "VictoryWindowController"},
                 {"LooseButton", "RestartWindowController"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(console.Run(app::ServiceWindowsDebugActions::kShowGameScreen));
        EXPECT_EQ(State()["Windows"], nlohmann::json::array({"MainScreenWindowController",
                                                             "GameScreenWindowController"}));
        EXPECT_FALSE(MainScreenShown());
        // A recorder for each case, made after the window opens, so the first tap it holds comes
        // from this case's button.
        sdk::HapticsRecorder taps;
        ASSERT_TRUE(Tap(c.button));
        EXPECT_EQ(State()["Windows"],
                  nlohmann::json::array({"MainScreenWindowController", c.opens}));
        // An assertion that stops the test, because front() on an empty list is undefined.
        ASSERT_FALSE(taps.Taps().empty());
        EXPECT_EQ(taps.Taps().front(), sdk::HapticImpact::Light) << "the button's tick";
        engine::GameObject* root =
            engine.scenes().GetSceneByName(app::UiScene::kName)->FindObject("GameScreenWindow");
        ASSERT_NE(root, nullptr);
        EXPECT_FALSE(root->ActiveSelf());
        // Hides the end-of-play window on top. The next case opens the game screen over the main
        // screen alone, so the check after this one stops the test if anything else is left open.
        apptest::UiContainer(engine)
            .Resolve<UI::Windows::WindowsController::Commands::HideWindowCommandProvider>()
            .Create()
            ->Execute();
        ASSERT_EQ(State()["Windows"], nlohmann::json::array({"MainScreenWindowController"}));
    }
}

TEST_F(MainScreenGameTest, TheVibrationButtonStoresTheSettingAndSilencesTheNextTap) {
    ASSERT_TRUE(Tap("SettingsButton"));
    Seconds(0.5f);
    ASSERT_TRUE(Tap("VibrationButton"));
    EXPECT_EQ(State()["Vibration"], false);
    // The stored flag has the opposite sense to the state line: 1 means disabled, so it goes with
    // Vibration being false.
    EXPECT_NE(
        preferences.GetString(Gameplay::PlayerProgressContainer::kKey).find("\"_vibroDisabled\":1"),
        std::string::npos);
    sdk::HapticsRecorder taps;
    Gameplay::TapticBroker::Vibrate(Gameplay::TaptickValue::ImpactLight);
    EXPECT_TRUE(taps.Taps().empty());

    ASSERT_TRUE(Tap("VibrationButton"));
    EXPECT_EQ(State()["Vibration"], true);
    taps.Clear();  // the button's own tap, now that taps are on again
    Gameplay::TapticBroker::Vibrate(Gameplay::TaptickValue::ImpactLight);
    // One call, one tap: the recorder was emptied after the button's own, so a count of 1 shows
    // that vibration works again.
    EXPECT_EQ(taps.Taps().size(), 1u);
}

TEST_F(MainScreenGameTest, TheSoundButtonIsTheGamesSoundSwitch) {
    // Resolves the switch from the project's container at each call, so what is read is the game's
    // own switch and not a copy held by the test.
    auto soundOn = [&] {
        return engine.Get<engine::di::DiSystem>()
            .Project()
            .Resolve<engine::audio::SoundSwitch>()
            .On();
    };
    ASSERT_TRUE(soundOn());
    ASSERT_TRUE(Tap("SettingsButton"));
    Seconds(0.5f);
    ASSERT_TRUE(Tap("SoundButton"));
    EXPECT_FALSE(soundOn());
    // The stored number means sound off, so 1 goes with a silent game, and the default of 0 makes
    // a missing key read as sound on.
    EXPECT_EQ(preferences.GetInt(engine::audio::SoundSwitch::kKey, 0), 1);
    ASSERT_TRUE(Tap("SoundButton"));
    EXPECT_TRUE(soundOn());
    EXPECT_EQ(preferences.GetInt(engine::audio::SoundSwitch::kKey, 0), 0);
}

}  // namespace

// The HUD and the main screen are laid out apart; on no phone size may the
// coin counter cover the stages bar or the settings button.
TEST_F(MainScreenGameTest, TheCoinCounterAndTheBannerCoverNeitherEachOtherNorTheTopButtons) {
    engine::Scene* ui = engine.scenes().GetSceneByName(app::UiScene::kName);
    ASSERT_NE(ui, nullptr);
    // A name that is not found fails the test but gives an empty rectangle, so the remaining
    // checks still run and report.
    auto rectOf = [ui](const char* name) {
        engine::GameObject* object = ui->FindObject(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? object->GetComponent<engine::ui::RectTransform>()->ScreenRect()
                      : glm::vec4(0.0f);
    };
    // Rectangles are x, y, width and height. Each axis becomes a low and a high end, whichever
    // sign the size has: 100 with size -40 spans 60 to 100. The comparisons are strict, so 0 to
    // 100 and 100 to 150 only touch and do not overlap.
    auto overlap = [](glm::vec4 a, glm::vec4 b) {
        auto span = [](float at, float size) {
            return glm::vec2(std::min(at, at + size), std::max(at, at + size));
        };
        const glm::vec2 ax = span(a.x, a.z), ay = span(a.y, a.w);
        const glm::vec2 bx = span(b.x, b.z), by = span(b.y, b.w);
        return ax.x < bx.y && bx.x < ax.y && ay.x < by.y && by.x < ay.y;
    };
    // The settings row open, so its buttons stand where a player sees them.
    ASSERT_TRUE(engine.Get<engine::ui::UiSystem>().Tap("SettingsButton"));
    Seconds(1.0f);
    // The first three sizes share the shape 9:16 and differ in scale; 600 by 800 is 3:4, a wider
    // shape in which things can meet that were apart in the others.
    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(720, 1280),
                                  glm::ivec2(1080, 1920), glm::ivec2(600, 800)}) {
        SCOPED_TRACE(size.x);
        auto& system = engine.Get<engine::ui::UiSystem>();
        system.SetScreenSize(size);
        // No frame is stepped between the new size and the reads, so the layout is run by hand;
        // without it the rectangles could still be those of the size before.
        system.Layout();
        const glm::vec4 counter = rectOf("CoinCounter");
        EXPECT_FALSE(overlap(counter, rectOf("StagesBar")));
        EXPECT_FALSE(overlap(counter, rectOf("SettingsButton")));
        // The counter was checked against the bar and the settings button above; the banner is
        // checked against the counter and all the buttons listed.
        const glm::vec4 banner = rectOf(UI::CrossPromo::CrossPromoBannerLayout::kRoot);
        for (const char* other : {"CoinCounter", "StagesBar", "SettingsButton", "VibrationButton",
                                  "SoundButton", "QuestsButton"}) {
            SCOPED_TRACE(other);
            EXPECT_FALSE(overlap(banner, rectOf(other)));
        }
    }
}

TEST_F(MainScreenGameTest, TheRestartWindowsPanelFitsTheScreenBelowTheCoinCounterAtEverySize) {
    Gameplay::DebugOptions::Current().LoseStage();
    Seconds(1.0f);
    engine::Scene* ui = engine.scenes().GetSceneByName(app::UiScene::kName);
    ASSERT_NE(ui, nullptr);
    engine::GameObject* window = ui->FindObject("RestartWindow");
    ASSERT_TRUE(window && window->ActiveSelf());
    engine::Transform* panel = window->transform().Find("Panel");
    ASSERT_NE(panel, nullptr);
    // The window stays open through all four sizes, so this also covers a panel that has to adapt
    // after it was opened.
    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(720, 1280),
                                  glm::ivec2(1080, 1920), glm::ivec2(600, 800)}) {
        SCOPED_TRACE(size.x);
        engine.Get<engine::ui::UiSystem>().SetScreenSize(size);
        // Three frames let per-frame code see the new size before the layout is run and measured.
        Seconds(0.05f);
        engine.Get<engine::ui::UiSystem>().Layout();
        const glm::vec4 rect =
            panel->gameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect();
        const glm::vec4 counter =
            ui->FindObject("CoinCounter")->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        EXPECT_GE(rect.x, 0.0f);
        EXPECT_LE(rect.x + rect.z, static_cast<float>(size.x));
        // y grows downward, so the counter's bottom edge is y plus height: a counter at 20 with
        // height 60 needs the panel's top at 80 or lower on the screen. Touching is allowed here,
        // as it is at the screen's edges.
        EXPECT_GE(rect.y, counter.y + counter.w) << "under the counter";
        EXPECT_LE(rect.y + rect.w, static_cast<float>(size.y));
    }
}
