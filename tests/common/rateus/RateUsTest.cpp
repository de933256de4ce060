// The rate-us prompt as its installers compose it over a real save container
// and a recording URL opener: the threshold, the stars, rate and later, the
// rated mark kept across a restart, and a damaged record recovered.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/profile/UserData.h"
#include "common/profile/UserProfileInstaller.h"
#include "common/rateus/ExampleRateUsInstaller.h"
#include "common/rateus/IRateUs.h"
#include "common/rateus/RateUsConfig.h"
#include "common/rateus/RateUsData.h"
#include "common/rateus/RateUsInstaller.h"
#include "common/rateus/RateUsModel.h"
#include "common/rateus/RateUsService.h"
#include "common/save/DataContainer.h"
#include "common/save/SaveSystemInstaller.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "engine/platform/UrlOpener.h"
#include "tests/support/TempFolder.h"

using namespace QuillonCommon::RateUs;
using QuillonCommon::SaveSystem::DataContainer;
using testing_support::ReadText;
using testing_support::TempFolder;
using testing_support::WriteText;

namespace {

constexpr const char* kStore = "https://play.google.com/store/apps/details?id=com.vardo.cuptoss";

// The prompt's view of the player's progress. It is bound by instance and read at each ask, so a
// test can change value while the game runs; it must outlive the GameRun that uses it.
struct Progress final : IRateConditionalProvider {
    int value = 0;
    int GetConditionalValue() const override { return value; }
};

// One run of the game: the module composed over the data folder `dir`.
class GameRun {
public:
    // The save system, the opener and the progress provider are bound along with the two rate-us
    // installers, and Build comes last, once everything it has to compose is known.
    GameRun(const std::filesystem::path& dir, Progress& progress) {
        auto config = std::make_shared<RateUsConfig>();
        config->Value = 5;
        config->RateUrl = kStore;
        c.Install<QuillonCommon::SaveSystem::SaveSystemInstaller>(dir);
        c.Bind<engine::UrlOpener>().FromInstance(opener);
        c.Bind<IRateConditionalProvider>().FromInstance(progress);
        c.Install<RateSettingsInstaller>(config);
        c.Install<RateUsInstaller>();
        c.Build();
    }
    // Leaving the scope plays the part of quitting: the records are saved first, because the
    // DataContainer is resolved from the container that Dispose then shuts down.
    ~GameRun() {
        c.Resolve<DataContainer>().Save();
        c.Dispose();
    }

    RateUsService& Service() { return c.Resolve<RateUsService>(); }
    RateUsPopupView& Popup() { return c.Resolve<RateUsPopupView>(); }
    bool Rated() { return c.Resolve<DataContainer>().GetData<RateUsData>().WasRated(); }
    // Takes a count of stars, while ChooseStar takes a zero-based index: 4 stars choose index 3.
    // With 0 the rate button is pressed without a choice.
    void Rate(int stars) {
        if (stars > 0) Popup().ChooseStar(stars - 1);
        Popup().PressRate();
    }

    // Declared before the container so that it is destroyed after it; the container is given this
    // very object. In Record mode the address asked for can be read back through LastOpenedUrl.
    engine::UrlOpener opener{engine::UrlOpener::Mode::Record};
    engine::di::Container c;
};

// Both members are built before a test body starts its GameRun and destroyed after it, so the
// folder still exists when the run's destructor saves.
class RateUsTest : public testing::Test {
protected:
    TempFolder dir;
    Progress progress;
};

}  // namespace

TEST_F(RateUsTest, ThePromptWaitsForTheThreshold) {
    GameRun run(dir.path(), progress);
    progress.value = 4;
    run.Service().ShowRateWindow();
    EXPECT_FALSE(run.Popup().IsShown());
    // The threshold is inclusive: with the config's 5, a value of 4 is refused and 5 is enough.
    // The same run sees the change, so the value is not fixed when the game is composed.
    progress.value = 5;
    run.Service().ShowRateWindow();
    EXPECT_TRUE(run.Popup().IsShown());
}

TEST_F(RateUsTest, TheChosenStarAndThoseBeforeItAreFull) {
    GameRun run(dir.path(), progress);
    // Index 2 is the third star, so stars 0, 1 and 2 are full and the rate is 3.
    run.Popup().ChooseStar(2);
    std::vector<bool> full;
    for (int i = 0; i < RateUsPopupView::kStars; ++i) full.push_back(run.Popup().IsStarFull(i));
    EXPECT_EQ(full, (std::vector<bool>{true, true, true, false, false}));
    // Valid indexes end at 4. An index outside the row is ignored and the earlier choice stays, so
    // the rate is still 3 and not 6 or 0.
    run.Popup().ChooseStar(5);  // no sixth star
    EXPECT_EQ(run.Popup().CurrentRate(), 3);
}

// Below 4 stars (or none chosen), and the later button, only close the
// popup: the prompt comes back at the next ask.
TEST_F(RateUsTest, ALowRatingOrLaterClosesThePopupAndKeepsThePromptForLater) {
    progress.value = 9;
    GameRun run(dir.path(), progress);
    // Here -1 stands for the later button. The 0 comes before any star is chosen in this run, so
    // it really tests pressing rate with no choice. As one run serves all four, each pass also
    // shows that the one before left the prompt able to return.
    for (const int stars : {-1, 0, 1, 3}) {
        SCOPED_TRACE(stars);
        run.Service().ShowRateWindow();
        ASSERT_TRUE(run.Popup().IsShown());
        if (stars < 0)
            run.Popup().PressLater();
        else
            run.Rate(stars);
        EXPECT_FALSE(run.Popup().IsShown());
        EXPECT_EQ(run.opener.LastOpenedUrl(), "");
        EXPECT_FALSE(run.Rated());
    }
}

TEST_F(RateUsTest, FourStarsOrMoreOpenTheStorePageAndTheAppIsNeverAskedAgainAfterARestart) {
    progress.value = 5;
    for (const int stars : {4, 5}) {
        SCOPED_TRACE(stars);
        // Each star count gets its own folder; otherwise the mark saved for 4 stars would keep the
        // popup closed in the pass for 5.
        TempFolder folder;
        {
            GameRun run(folder.path(), progress);
            run.Service().ShowRateWindow();
            run.Rate(stars);
            EXPECT_FALSE(run.Popup().IsShown());
            EXPECT_EQ(run.opener.LastOpenedUrl(), kStore);
            EXPECT_TRUE(run.Rated());
            // The mark already counts within the same run, before any restart: the threshold is
            // still met, yet the popup stays closed.
            run.Service().ShowRateWindow();
            EXPECT_FALSE(run.Popup().IsShown());
        }
        // Read only after the block above has ended, so the save in the destructor of GameRun has
        // run.
        EXPECT_NE(ReadText(folder / "Saves/RateUsData.sav").find("\"wasRated\": true"),
                  std::string::npos);
        // A new container over the same folder has only the file to learn from. Progress is still
        // 5, so nothing but the saved mark can hold the prompt back.
        GameRun restarted(folder.path(), progress);
        EXPECT_TRUE(restarted.Rated());
        restarted.Service().ShowRateWindow();
        EXPECT_FALSE(restarted.Popup().IsShown());
    }
}

TEST_F(RateUsTest, AFreshRecordIsWrittenUnratedUnderItsTypeTag) {
    { GameRun run(dir.path(), progress); }
    // The whole text is compared, so the tag, the order of the members, the indentation and the
    // final line break are all part of the format being held.
    EXPECT_EQ(ReadText(dir / "Saves/RateUsData.sav"),
              "{\n  \"$type\": \"QuillonCommon.RateUs.RateUsData, QuillonCommon\",\n"
              "  \"wasRated\": false\n}\n");
}

TEST_F(RateUsTest, ADamagedRecordIsSetAsideAndTheAppStartsUnrated) {
    // No run has created the folder yet, and the damaged file must be in place before the
    // container reads it.
    std::filesystem::create_directories(dir / "Saves");
    // The text breaks off inside the type tag, as a partly written file would.
    WriteText(dir / "Saves/RateUsData.sav", "{\"$type\": \"QuillonCommon.RateUs.RateUsData, Quill");
    progress.value = 5;
    GameRun run(dir.path(), progress);
    EXPECT_FALSE(run.Rated());
    EXPECT_TRUE(std::filesystem::exists(dir / "Saves/RateUsData.sav.corrupt"));
    run.Service().ShowRateWindow();
    EXPECT_TRUE(run.Popup().IsShown());
}

// On this path no popup and no store address take part: the ask itself sets the mark, since no
// answer comes back through the service. The parts are put together by hand, with the record
// registered before the model can look for it.
TEST(RateUsIosTest, AskingAtTheThresholdMarksTheAppRatedAtOnce) {
    TempFolder dir;
    DataContainer container{dir.path()};
    container.RegisterSaveable(std::make_unique<RateUsData>());
    Progress progress;
    progress.value = 5;
    RateUsConfig config;
    config.Value = 5;
    RateUsModel model{container, config, progress};
    IosRateUs ios;
    RateUsService service{model, ios};
    service.ShowRateWindow();
    EXPECT_TRUE(container.GetData<RateUsData>().WasRated());
}

// Only http and https addresses load. Any other scheme, or an empty address, is refused at load
// time with an error that names the file and the field, so a wrong setting shows up before a
// player presses rate.
TEST(RateUsConfigTest, TheStorePageMustBeAWebAddressAndTheAuthoredOneIs) {
    const struct {
        std::string url;
        bool accepted;
    } cases[] = {
        {kStore, true},
        {"http://example.com/app", true},
        {"market://details?id=com.vardo.cuptoss", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        TempFolder dir;
        std::filesystem::create_directories(dir / "Settings");
        // The JSON is joined from pieces without escaping, so the addresses in the table must
        // contain no quotes or backslashes.
        WriteText(dir / "Settings/RateUsConfig.json",
                  R"({"Value": 5, "RateUrl": ")" + c.url + "\"}");
        engine::AssetLibrary library(dir.path());
        if (c.accepted) {
            EXPECT_EQ(library.Load<RateUsConfig>(RateUsConfig::kResourcePath)->RateUrl, c.url);
        } else {
            try {
                library.Load<RateUsConfig>(RateUsConfig::kResourcePath);
                ADD_FAILURE() << "accepted";
            } catch (const engine::ContentError& e) {
                EXPECT_EQ(e.File(), "Settings/RateUsConfig.json");
                EXPECT_EQ(e.FieldName(), "RateUrl");
            }
        }
    }
    // The settings in the source tree pass through the same check, so an address that is not
    // accepted there would throw here.
    engine::AssetLibrary authored(std::filesystem::path(CUPTOSS_SOURCE_DIR) / "assets");
    EXPECT_EQ(authored.Load<RateUsConfig>(RateUsConfig::kResourcePath)->Value, 5);
}

TEST(ExampleRateUsTest, RaisingTheLevelReachesThePrompt) {
    TempFolder dir;
    auto config = std::make_shared<RateUsConfig>();
    config->Value = 2;
    config->RateUrl = kStore;
    engine::UrlOpener opener{engine::UrlOpener::Mode::Record};
    engine::di::Container c;
    c.Install<QuillonCommon::SaveSystem::SaveSystemInstaller>(dir.path());
    c.Install<QuillonCommon::UserProfile::UserProfileInstaller>();
    // Unlike GameRun, no Progress is bound: in this composition the value compared with the
    // threshold of 2 comes from the level in UserData.
    c.Bind<engine::UrlOpener>().FromInstance(opener);
    c.Install<RateSettingsInstaller>(config);
    c.Install<RateUsInstaller>();
    c.Install<ExampleRateUsInstaller>();
    c.Build();
    auto& view = c.Resolve<ExampleRateSceneView>();
    auto& popup = c.Resolve<RateUsPopupView>();
    // The level starts at 0. After the first raise it is still below 2 and the ask is refused; the
    // second raise brings it to 2, which is enough.
    view.OnRecalculateConditional();
    view.OnShowRateWindow();
    EXPECT_FALSE(popup.IsShown());
    view.OnRecalculateConditional();
    view.OnShowRateWindow();
    EXPECT_TRUE(popup.IsShown());
    EXPECT_EQ(c.Resolve<DataContainer>().GetData<QuillonCommon::UserProfile::UserData>().Level, 2);
    c.Dispose();
}
