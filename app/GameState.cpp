/*
 * Collects a snapshot of the running game into one JSON object and dumps it as text. Line reads
 * the scenes, the level controller and the stages directly, and gets the rest through helpers that
 * ask the dependency containers. Two kinds of container are involved: those of loaded scenes,
 * searched by FindBound, and the project's, which is checked for before use. A helper that finds
 * no service, or catches an exception while resolving it, yields null, so a snapshot can be taken
 * while the game is only partly set up.
 */
#include "app/GameState.h"

#include <nlohmann/json.hpp>

#include "app/SplashScreen.h"
#include "common/quests/config/DailyQuestsConfig.h"
#include "common/quests/progress/QuestRecords.h"
#include "common/profile/BaseUserProfileModel.h"
#include "common/profile/Currencies.h"
#include "common/save/DataContainer.h"
#include "engine/core/Engine.h"
#include "engine/di/DiSystem.h"
#include "engine/platform/UrlOpener.h"
#include "gameplay/haptics/TapticBroker.h"
#include "gameplay/levels/LevelController.h"
#include "gameplay/progress/PlayerProgressContainer.h"
#include "gameplay/stage/Stage.h"
#include "services/ads/AdsAvailableService.h"
#include "services/analytics/AnalyticsData.h"
#include "ui/windows/WindowsController.h"

namespace app {
namespace {

// The first loaded scene's container that binds T, or nullptr.
template <class T>
T* FindBound(engine::Engine& engine) {
    // Resolve reports a type it cannot supply by throwing, so a catch here just moves the search
    // on to the next scene. The pointer returned still belongs to that scene's container: use it
    // at once and don't keep it past the scene's unloading.
    auto* di = engine.Find<engine::di::DiSystem>();
    if (!di) return nullptr;
    for (engine::Scene* scene : engine.scenes().LoadedScenes()) {
        engine::di::Container* container = di->FindSceneContainer(*scene);
        // A scene may have no container, or one already disposed while the scene is still listed;
        // neither may be asked to resolve.
        if (!container || container->IsDisposed()) continue;
        try {
            return &container->Resolve<T>();
        } catch (const std::exception&) {
            // This scene's container does not bind it.
        }
    }
    return nullptr;
}

// Whether an ad could be offered now, as the windows would ask; null without the ads service.
nlohmann::ordered_json AdsAvailability(engine::Engine& engine) {
    auto* di = engine.Find<engine::di::DiSystem>();
    // Empty braces make a default JSON value, which is null, not an empty object.
    if (!di || !di->HasProject()) return {};
    try {
        const auto& ads = di->Project().Resolve<Integration::Scripts::Ads::AdsAvailableService>();
        // Each inner pair starts with a string, so the library builds an object with two keys here
        // rather than an array of arrays.
        return {{"interstitial", ads.IsInterstitialReady()},
                {"rewarded", ads.IsRewardedAvailable()}};
    } catch (const std::exception&) {
        return {};  // no ads installer in this run
    }
}

nlohmann::ordered_json SessionId(engine::Engine& engine) {
    auto* di = engine.Find<engine::di::DiSystem>();
    if (!di || !di->HasProject()) return {};
    try {
        // The number is read from the analytics record inside the project's save container, so
        // either a missing container or a missing record ends in the catch.
        return di->Project()
            .Resolve<QuillonCommon::SaveSystem::DataContainer>()
            .GetData<Integration::Scripts::Analytics::AnalyticsData>()
            .SessionId();
    } catch (const std::exception&) {
        // A project without the analytics record.
        return {};
    }
}

// The last web address opened (or, in a scripted run, recorded); null before the first.
nlohmann::ordered_json OpenedUrl(engine::Engine& engine) {
    auto* di = engine.Find<engine::di::DiSystem>();
    if (!di || !di->HasProject()) return {};
    try {
        const std::string& url = di->Project().Resolve<engine::UrlOpener>().LastOpenedUrl();
        return url.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(url);
    } catch (const std::exception&) {
        return {};  // a project without the platform's bindings
    }
}

// The period's daily tasks in draw order; null until the quests are installed.
nlohmann::ordered_json Quests(engine::Engine& engine) {
    // The task definitions come from a scene's container but the saved progress from the
    // project's, so both must be present before anything is listed.
    const auto* config = FindBound<QuillonCommon::Quests::DailyQuestsConfig>(engine);
    auto* di = engine.Find<engine::di::DiSystem>();
    if (!config || !di || !di->HasProject()) return {};
    const QuillonCommon::Quests::DailyQuestData* data = nullptr;
    try {
        data = &di->Project()
                    .Resolve<QuillonCommon::SaveSystem::DataContainer>()
                    .GetData<QuillonCommon::Quests::DailyQuestData>();
    } catch (const std::exception&) {
        return {};  // the records are not registered
    }
    nlohmann::ordered_json quests = nlohmann::ordered_json::array();
    for (const auto& [id, quest] : data->ActiveQuests) {
        // Stays null when the lookup below throws, so a saved task without a definition is still
        // listed with its progress.
        nlohmann::ordered_json target;
        try {
            target = config->GetTaskById(id).TargetOf(0);
        } catch (const std::exception&) {
            // A saved task that the content no longer has.
        }
        quests.push_back({{"id", id},
                          {"progress", quest.Progress},
                          {"target", target},
                          {"claimed", quest.GettingReward}});
    }
    return quests;
}

// The profile's current item (the worn skin) and its wallet's coins and keys; null without it.
void Profile(engine::Engine& engine, nlohmann::ordered_json& state) {
    // Both keys are written first, so they appear in the output whichever way this function ends.
    // If reading the wallet throws after the skin was set, the skin is kept and the wallet stays
    // null.
    state["Skin"] = nullptr;
    state["Wallet"] = nullptr;
    auto* di = engine.Find<engine::di::DiSystem>();
    if (!di || !di->HasProject()) return;
    try {
        auto& profile = di->Project().Resolve<QuillonCommon::UserProfile::BaseUserProfileModel>();
        state["Skin"] = profile.CurrentItemId();
        using QuillonCommon::UserProfile::Currencies;
        state["Wallet"] = {{"coins", profile.GetCurrencyCount(Currencies::COINS)},
                           {"keys", profile.GetCurrencyCount(Currencies::KEYS)}};
    } catch (const std::exception&) {
        // A project without the profile.
    }
}

}  // namespace

// The JSON type keeps insertion order, so the order of the assignments below is the order of the
// keys in the text. dump without an indent puts everything on one line.
std::string GameState::Line(engine::Engine& engine) {
    nlohmann::ordered_json state;
    state["Scenes"] = nlohmann::ordered_json::array();
    for (engine::Scene* scene : engine.scenes().LoadedScenes())
        state["Scenes"].push_back(scene->Name());

    const Gameplay::LevelController* level = Gameplay::LevelController::Instance.Get();
    // A controller that exists but is disabled counts as absent, so the four level values turn
    // null together.
    const bool live = level && level->IsActiveAndEnabled();
    // Takes a pointer to one of the controller's getters and calls it only when the controller is
    // live; a plain null result is thus distinct from a real 0.
    auto value = [&](int (Gameplay::LevelController::*read)() const) {
        return live ? nlohmann::ordered_json((level->*read)()) : nlohmann::ordered_json();
    };
    state["Level"] = value(&Gameplay::LevelController::Level);
    state["ActiveStage"] = value(&Gameplay::LevelController::ActiveStage);
    state["StagesCount"] = value(&Gameplay::LevelController::StagesCount);
    state["ProgressPercent"] = value(&Gameplay::LevelController::ProgressPercent);

    Gameplay::PlayerProgressContainer* progress =
        FindBound<Gameplay::PlayerProgressContainer>(engine);
    state["Coins"] =
        progress ? nlohmann::ordered_json(progress->Progress().Coins()) : nlohmann::ordered_json();

    nlohmann::ordered_json cups;
    // Stops at the first stage that has a cup controller. With no such stage the value stays null,
    // while a stage whose cups are all gone gives 0.
    for (Gameplay::Stage* stage : engine.scenes().FindObjectsOfType<Gameplay::Stage>())
        if (const Gameplay::CupController* controller = stage->GetCupController()) {
            cups = controller->RemainCups().size();
            break;
        }
    state["CupsLeft"] = cups;
    state["TimeScale"] = engine.time().timeScale();
    state["Splash"] = engine.scenes().FindObjectOfType<SplashScreen>(true) != nullptr;
    state["Ads"] = AdsAvailability(engine);
    state["Session"] = SessionId(engine);
    state["Windows"] = OpenWindows(engine);
    // The flag says disabled, so it is inverted: false there is reported as true here.
    state["Vibration"] = !Gameplay::TapticBroker::TaptickDisabled;
    state["OpenedUrl"] = OpenedUrl(engine);
    state["Quests"] = Quests(engine);
    // Writes its two keys into the object itself, unlike the helpers above that return one value.
    Profile(engine, state);
    return state.dump();
}

// Without a windows controller the list is empty, which Line writes as [] and not as null.
std::vector<std::string> GameState::OpenWindows(engine::Engine& engine) {
    if (auto* windows = FindBound<UI::Windows::WindowsController::WindowsController>(engine))
        return windows->OpenedWindowNames();
    return {};
}

}  // namespace app
