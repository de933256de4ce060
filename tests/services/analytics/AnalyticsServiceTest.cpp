// The analytics pipeline on the real SDK stand-ins: the common parameters,
// what each network sends, the buffers of the networks whose SDK is not
// ready, and their flushes.
#include <gtest/gtest.h>

#include "services/analytics/FirebaseAnalyticsNetwork.h"
#include "services/analytics/IAnalyticsNetwork.h"
#include "tests/services/analytics/AnalyticsFixture.h"

using namespace testing_support;
using nlohmann::ordered_json;

namespace {

// Brings the pipeline to the state where the first SDK has answered its check, so events tracked
// in these tests go out without waiting in a buffer. The clock is frozen, which makes every
// timestamp exact.
class AnalyticsServiceTest : public AnalyticsFixture {
protected:
    void SetUp() override {
        Compose();
        Service().Init();
        UntilPrimaryReady();
    }
    // Builds the expected form of an outbox line. ordered_json compares objects with their key
    // order, so the order of the parameters is checked along with their values.
    ordered_json Line(const char* event, ordered_json params) {
        return {{"event", event}, {"params", std::move(params)}};
    }
};

TEST_F(AnalyticsServiceTest, AnEventWithoutParametersCarriesExactlyTheCommonOnes) {
    Record().SessionStart([] {}, [] {});  // fresh records have session 0; no matter here
    clock.Advance(std::chrono::seconds(7));
    Service().Track("session_start", nullptr);
    const ordered_json expected = Line(
        "session_start",
        {{"event_timestamp", (kEpochSeconds + 7) * 1000}, {"session_id", 0}, {"secs_in_game", 7}});
    for (const char* network : {"primary-analytics", "secondary-analytics", "social-app-events"})
        EXPECT_EQ(Sent(network), std::vector<ordered_json>{expected}) << network;
}

// Track writes into the dictionary it is given. The caller's session_id of 99 becomes 0 in its old
// position, and the two missing common values are appended, which makes 4 entries with "placement"
// still first.
TEST_F(AnalyticsServiceTest, TheCallersDictionaryGetsTheCommonValuesOverItsOwn) {
    auto parameters =
        EventParameters::Make({{"placement", std::string("end_screen")}, {"session_id", 99}});
    Service().Track("ad_shown", parameters);
    EXPECT_EQ(std::get<int32_t>(*parameters->Find("session_id")), 0);
    ASSERT_EQ(parameters->size(), 4u);
    EXPECT_EQ(parameters->Entries()[0].name, "placement");
    EXPECT_EQ(Sent("secondary-analytics").at(0)["params"],
              (ordered_json{{"placement", "end_screen"},
                            {"session_id", 0},
                            {"event_timestamp", kEpochSeconds * 1000},
                            {"secs_in_game", 0}}));
}

// EndSession stores the moment of the focus loss. 90.25 s later session_end still carries that
// stored time, while any other event takes the current one, 90,250 ms further on.
TEST_F(AnalyticsServiceTest, SessionEndIsStampedWithTheStoredFocusLoss) {
    Record().EndSession();
    clock.Advance(std::chrono::milliseconds(90'250));
    Service().Track("session_end", nullptr);
    Service().Track("other", nullptr);
    const std::vector<ordered_json> sent = Sent("secondary-analytics");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["params"]["event_timestamp"], kEpochSeconds * 1000);
    EXPECT_EQ(sent[1]["params"]["event_timestamp"], kEpochSeconds * 1000 + 90'250);
}

TEST_F(AnalyticsServiceTest, EachNetworkTakesTheParameterTypesItsSdkKnows) {
    Service().Track(
        "typed",
        EventParameters::Make(
            {{"flag", true}, {"small", int32_t{3}}, {"ratio", 0.5f}, {"name", std::string("x")}}));
    // 0.5f is exact in binary, so it equals the double 0.5 after the trip through the file. A
    // value such as 0.1f would not.
    const ordered_json all = {{"flag", true},
                              {"small", 3},
                              {"ratio", 0.5},
                              {"name", "x"},
                              {"event_timestamp", kEpochSeconds * 1000},
                              {"session_id", 0},
                              {"secs_in_game", 0}};
    EXPECT_EQ(Sent("secondary-analytics").at(0)["params"], all);
    EXPECT_EQ(Sent("social-app-events").at(0)["params"], all);
    // The first SDK's network leaves out the bool and still sends the rest of the event.
    ordered_json withoutFlag = all;
    withoutFlag.erase("flag");
    EXPECT_EQ(Sent("primary-analytics").at(0)["params"], withoutFlag);
    // The attribution SDK is started along with the others, but tracked events are not sent to it.
    EXPECT_TRUE(Sent("attribution").empty());
    EXPECT_TRUE(Get<sdk::Attribution>().IsStarted());
}

class AnalyticsBufferTest : public AnalyticsFixture {};

TEST_F(AnalyticsBufferTest, EventsBeforeTheFirstSdkIsReadyAreSentAfterInOrderAsTracked) {
    // The check takes 50 ms of real time, which the frozen clock does not affect, so both events
    // are tracked while the first SDK is still unready.
    Compose(std::chrono::milliseconds(50));
    Service().Init();
    Service().Track("first", nullptr);
    clock.Advance(std::chrono::seconds(2));
    Service().Track("second", nullptr);
    EXPECT_TRUE(Sent("primary-analytics").empty());
    auto networks = container->Resolve<std::vector<IAnalyticsNetwork*>>();
    // Relies on this network being first in the resolved list. If the order changes, the cast
    // gives null and the assertion stops the test before the pointer is used.
    auto* firebase = dynamic_cast<FirebaseAnalyticsNetwork*>(networks.at(0));
    ASSERT_NE(firebase, nullptr);
    EXPECT_EQ(firebase->buffer().Buffer().size(), 2u);

    UntilPrimaryReady();
    // The buffered events keep the time at which they were tracked, 2 s apart, and not the time of
    // the flush. That requires the common values to be added before buffering.
    const std::vector<ordered_json> sent = Sent("primary-analytics");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["event"], "first");
    EXPECT_EQ(sent[0]["params"]["event_timestamp"], kEpochSeconds * 1000);
    EXPECT_EQ(sent[1]["event"], "second");
    EXPECT_EQ(sent[1]["params"]["event_timestamp"], (kEpochSeconds + 2) * 1000);
    EXPECT_TRUE(firebase->buffer().Buffer().empty());
}

TEST_F(AnalyticsBufferTest, AFailedDependencyCheckIsLoggedAndItsNetworkKeepsBuffering) {
    Compose({}, sdk::DependencyStatus::Missing);
    Service().Init();
    EXPECT_TRUE(StepUntilLogged("Could not resolve all Firebase dependencies: Missing"));
    Service().Track("kept", nullptr);
    // Gives the buffer half a second of frames in which it could wrongly flush. The second network
    // receives the event regardless, so one failed SDK does not hold up the others.
    for (int i = 0; i < 30; ++i) engine.Step(1 / 60.f);
    EXPECT_TRUE(Sent("primary-analytics").empty());
    EXPECT_EQ(Sent("secondary-analytics").size(), 1u);
}

TEST_F(AnalyticsBufferTest, TheSocialSdkSendsWhatWaitedOnceStartedAndIsActivatedOnResume) {
    Compose();
    Service().Init();
    Service().Track("early", nullptr);
    EXPECT_TRUE(Sent("social-app-events").empty());
    // The social SDK's start completes on a frame, not inside Init, so the event waits until this
    // step. The start itself counts as the first activation; after that a resume adds one and a
    // pause adds none.
    engine.Step(1 / 60.f);
    EXPECT_EQ(Sent("social-app-events").size(), 1u);
    EXPECT_EQ(Get<sdk::SocialAppEvents>().Activations(), 1);
    engine.NotifyPause(true);
    EXPECT_EQ(Get<sdk::SocialAppEvents>().Activations(), 1);
    engine.NotifyPause(false);
    EXPECT_EQ(Get<sdk::SocialAppEvents>().Activations(), 2);
}

TEST_F(AnalyticsBufferTest, AFailedSocialStartIsLoggedAndTriedAgainOnEveryResume) {
    Compose({}, sdk::DependencyStatus::Available, false);
    Service().Init();
    Service().Track("waiting", nullptr);
    engine.Step(1 / 60.f);
    EXPECT_TRUE(Logged("Failed initialize fb sdk"));
    engine.NotifyPause(false);
    engine.Step(1 / 60.f);
    // The log holds back repeats of a line. The second failure becomes visible only when the flush
    // writes the line again with its total.
    engine::Log::FlushRepeats();
    EXPECT_TRUE(Logged("Failed initialize fb sdk (2 times in all)"));
    EXPECT_TRUE(Sent("social-app-events").empty());
}

}  // namespace
