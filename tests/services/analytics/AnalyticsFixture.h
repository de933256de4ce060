#pragma once
// The analytics pipeline as the program composes it, on a data folder of its
// own: the save container, the SDK stand-ins (the first SDK's check taking
// no time unless told), the focus/pause relay and the analytics installer.
// The clock stands still at a chosen time; the outboxes are read back after
// a flush.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/MonoEventsBroadcaster.h"
#include "common/save/DataContainer.h"
#include "common/save/SaveSystemInstaller.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "sdk/analytics/attribution/Attribution.h"
#include "sdk/analytics/primary/PrimaryAnalytics.h"
#include "sdk/analytics/secondary/SecondaryAnalytics.h"
#include "sdk/analytics/social/SocialAppEvents.h"
#include "services/analytics/AnalyticsData.h"
#include "services/analytics/AnalyticsInstaller.h"
#include "services/analytics/AnalyticsSdkInstaller.h"
#include "services/analytics/EventBuffer.h"
#include "services/analytics/EventFlusher.h"
#include "services/analytics/GameAnalytics.h"
#include "services/analytics/IAnalyticsService.h"
#include "services/analytics/UtcClock.h"
#include "services/geo/GeolocationSettings.h"
#include "tests/support/JsonLines.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

using namespace Integration::Scripts::Analytics;

// 2026-01-01 00:00:00 UTC.
inline constexpr int64_t kEpochSeconds = 1767225600;
inline UtcClock::TimePoint AtSeconds(int64_t seconds) {
    return UtcClock::TimePoint(std::chrono::seconds(seconds));
}

class AnalyticsFixture : public ::testing::Test {
protected:
    // The first SDK's check takes `check` and ends with `result`; the social SDK starts or not.
    void Compose(std::chrono::milliseconds check = {},
                 sdk::DependencyStatus result = sdk::DependencyStatus::Available,
                 bool socialStarts = true) {
        AnalyticsSdkSettings sdks;
        sdks.primary.checkDuration = check;
        sdks.primary.checkResult = result;
        sdks.social.initSucceeds = socialStarts;
        engine::Log::FlushRepeats();  // so lines other tests logged are written again
        previousSink_ = engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
        container.emplace(nullptr, &engine.scenes().CreateScene("Project"));
        container->Install<QuillonCommon::SaveSystem::SaveSystemInstaller>(data.path());
        container->Install<AnalyticsSdkInstaller>(engine, data.path(), sdks);
        container->Bind<Core::MonoEventsBroadcaster>().FromNewComponentOnNewGameObject();
        container->Bind<QuillonCommon::Geo::GeolocationSettings>().FromInstance(geo);
        container->Bind<EventFlusher>().AsTransient();
        container->Bind<EventBuffer>().AsTransient();
        container->Install<AnalyticsInstaller>();
        container->Build();
    }
    ~AnalyticsFixture() override {
        container.reset();
        engine.Shutdown();
        engine::Log::SetSink(previousSink_);
    }

    IAnalyticsService& Service() { return container->Resolve<IAnalyticsService>(); }
    GameAnalytics& Sessions() { return container->Resolve<GameAnalytics>(); }
    AnalyticsData& Record() {
        return container->Resolve<QuillonCommon::SaveSystem::DataContainer>()
            .GetData<AnalyticsData>();
    }
    template <class Sdk>
    Sdk& Get() {
        return container->Resolve<Sdk>();
    }
    // Steps frames until the first SDK has its check's answer.
    void UntilPrimaryReady() {
        for (int i = 0; i < 20000 && !Get<sdk::PrimaryAnalytics>().IsReady(); ++i) {
            engine.Step(1 / 60.f);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_TRUE(Get<sdk::PrimaryAnalytics>().IsReady());
    }
    // What reached the network's outbox so far: {"event", "params"} of each line.
    std::vector<nlohmann::ordered_json> Sent(std::string_view network) {
        Get<sdk::PrimaryAnalytics>().outbox().Flush();
        Get<sdk::SecondaryAnalytics>().outbox().Flush();
        Get<sdk::SocialAppEvents>().outbox().Flush();
        Get<sdk::Attribution>().outbox().Flush();
        std::vector<nlohmann::ordered_json> lines =
            ReadJsonLines(data.path() / "Outbox" / (std::string(network) + ".jsonl"));
        for (auto& line : lines) line.erase("time");
        return lines;
    }
    // Steps frames, letting the SDKs' threads run, until `line` is logged.
    bool StepUntilLogged(std::string_view line) {
        for (int i = 0; i < 20000 && !Logged(line); ++i) {
            engine.Step(1 / 60.f);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return Logged(line);
    }
    bool Logged(std::string_view line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    TempFolder data;
    engine::Engine engine;
    QuillonCommon::Geo::GeolocationSettings geo{.host = "http://127.0.0.1:1"};
    UtcClock::Frozen clock{AtSeconds(kEpochSeconds)};
    std::optional<engine::di::Container> container;
    std::vector<std::string> log;

private:
    engine::Log::Sink previousSink_;
};

}  // namespace testing_support
