#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "WindowFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/screens/game/CoinsUiSpawner.h"

namespace uitest {
namespace {

using engine::ui::RectTransform;
constexpr float kFrame = 1.0f / 60.0f;

// A spawner over the whole canvas: coins start in a zone low in the middle
// and fly to a counter at the top left, as in the game.
class CoinsUiSpawnerTest : public WindowFixture {
protected:
    CoinsUiSpawnerTest() {
        RectTransform& root = engine::ui::CreateUiObject(canvas.rectTransform(), "Spawner");
        root.SetAnchors({0, 0}, {1, 1});
        root.SetSizeDelta({0, 0});
        spawner = &root.gameObject().AddComponent<UI::CoinsUiSpawner>();
        RectTransform& zone = engine::ui::CreateUiObject(root, "Zone");
        zone.SetSizeDelta({200, 120});
        RectTransform& model = *style.CoinIcon(root, "CoinTemplate", 64).rectTransform();
        model.gameObject().SetActive(false);
        target = &engine::ui::CreateUiObject(root, "Target");
        target->SetAnchors({0, 1}, {0, 1});
        target->SetAnchoredPosition({60, -40});
        target->SetSizeDelta({40, 40});
        label = &engine::ui::CreateUiObject(root, "Count")
                     .gameObject()
                     .AddComponent<engine::ui::Label>();
        spawner->coinsText = label;
        spawner->_coinsSpawnZone = &zone;
        spawner->_toInstantiate = &model;
        spawner->_targetRect = target;
        engine.Step(kFrame);
    }

    // Runs the flight to its end; each share with the frame it arrived in.
    void Fly(int count) {
        spawner->SpawnCoins(count, [this](int share) {
            shares.push_back(share);
            arrivals.push_back(engine.time().time() - started);
            counts.push_back(label->text);
        });
        for (int frame = 0; frame < 600 && spawner->IsFlying(); ++frame) engine.Step(kFrame);
    }
    int Credited() const { return std::accumulate(shares.begin(), shares.end(), 0); }
    int CoinsOnScreen() const {
        int n = 0;
        for (engine::Transform* child : spawner->transform().Children())
            if (child->gameObject().Name() == "Coin" && !child->gameObject().IsDestroying()) ++n;
        return n;
    }

    UI::CoinsUiSpawner* spawner = nullptr;
    RectTransform* target = nullptr;
    engine::ui::Label* label = nullptr;
    double started = engine.time().time();
    std::vector<int> shares;
    std::vector<double> arrivals;
    std::vector<std::string> counts;
};

struct FlightCase {
    int reward;
    float displayedCoins;
    std::vector<int> shares;
};

TEST_F(CoinsUiSpawnerTest, EveryCoinCreditsItsShareOnceAndTheSharesMakeTheWholeReward) {
    const FlightCase cases[] = {
        {25,
         10,
         {2, 2, 2, 2, 2, 2, 2, 2, 2, 7}},  // 2.5 rounds to 2; the last coin carries the rest
        {30, 10, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
        {30, 2.5f, {12, 12, 6}},  // 30 / 2.5 = 12 a coin would pay 36; the last pays what is left
        {35,
         10,
         {4, 4, 4, 4, 4, 4, 4, 4, 3, 0}},  // 3.5 rounds to 4; no coin pays more than is left
        {3, 10, {0, 0, 0, 0, 0, 0, 0, 0, 0, 3}},
        {0, 4, {0, 0, 0, 0}},
    };
    for (const FlightCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reward << " over " << c.displayedCoins);
        shares.clear();
        counts.clear();
        spawner->displayedCoins = c.displayedCoins;
        Fly(c.reward);
        EXPECT_EQ(shares, c.shares);
        EXPECT_EQ(Credited(), c.reward);
        EXPECT_EQ(label->text, "0");
        EXPECT_EQ(CoinsOnScreen(), 0);
    }
}

TEST_F(CoinsUiSpawnerTest, TheCounterCountsDownAsEachCoinSetsOff) {
    spawner->displayedCoins = 10;
    spawner->SpawnCoins(25, {});
    EXPECT_EQ(label->text, "23");  // the first coin leaves at once
    EXPECT_EQ(CoinsOnScreen(), 1);
    engine.StepFrames(6, kFrame);  // 0.1 s: the second coin, 0.093 s later
    EXPECT_EQ(label->text, "21");
    EXPECT_EQ(CoinsOnScreen(), 2);
}

TEST_F(CoinsUiSpawnerTest, EachShareArrivesWhenItsCoinReachesTheTarget) {
    spawner->displayedCoins = 10;
    Fly(25);
    ASSERT_EQ(arrivals.size(), 10u);
    const double spacing = 0.93 / 10;
    for (size_t i = 0; i < arrivals.size(); ++i) {
        SCOPED_TRACE(i);
        // Frame steps can put a start and an arrival each up to a frame late.
        const double due = i * spacing + 0.93;
        EXPECT_GE(arrivals[i], due - 1e-6);
        EXPECT_LT(arrivals[i], due + 3 * kFrame);
    }
}

TEST_F(CoinsUiSpawnerTest, ACoinFliesFromTheZoneToTheTargetAndShrinks) {
    spawner->displayedCoins = 1;
    spawner->SpawnCoins(5, {});
    RectTransform* coin = nullptr;
    for (engine::Transform* child : spawner->transform().Children())
        if (child->gameObject().Name() == "Coin")
            coin = child->gameObject().GetComponent<RectTransform>();
    ASSERT_NE(coin, nullptr);
    const glm::vec3 from = coin->transform().Position();
    const glm::vec3 to = target->transform().Position() + glm::vec3(target->GetRect().Center(), 0);
    EXPECT_EQ(coin->SizeDelta(), spawner->_startSize);
    ASSERT_NE(coin->gameObject().GetComponent<engine::ui::Image>(), nullptr);
    engine.StepFrames(54, kFrame);  // 0.9 s of 0.93: nearly there
    const glm::vec3 late = coin->transform().Position();
    EXPECT_LT(glm::distance(late, to), 0.1f * glm::distance(from, to));
    EXPECT_LT(coin->SizeDelta().x, spawner->_startSize.x);
    EXPECT_GT(coin->SizeDelta().x, spawner->_endSize.x - 1e-3f);
}

TEST_F(CoinsUiSpawnerTest, NoCoinsToShowCreditsNothing) {
    for (float shown : {0.0f, -1.0f}) {
        spawner->displayedCoins = shown;
        Fly(25);
    }
    EXPECT_TRUE(shares.empty());
    EXPECT_EQ(CoinsOnScreen(), 0);
}

TEST_F(CoinsUiSpawnerTest, DeactivatingTheSpawnerEndsTheFlightWithoutCredit) {
    spawner->displayedCoins = 10;
    spawner->SpawnCoins(25, [this](int share) { shares.push_back(share); });
    engine.StepFrames(10, kFrame);
    spawner->gameObject().SetActive(false);
    engine.StepFrames(120, kFrame);
    EXPECT_TRUE(shares.empty());
    EXPECT_FALSE(spawner->IsFlying());
    spawner->gameObject().SetActive(true);
    engine.Step(kFrame);
    EXPECT_EQ(CoinsOnScreen(), 0);
}

// The victory window waits 3 s before it may close; the whole flight must be
// over well before that, whatever the screen.
TEST_F(CoinsUiSpawnerTest, TheFlightEndsWellWithinThreeSecondsAtEveryWindowSize) {
    const glm::vec2 sizes[] = {{540, 960}, {720, 1280}, {1080, 1920}, {600, 800}};
    spawner->displayedCoins = 10;
    for (glm::vec2 size : sizes) {
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
        ui.SetScreenSize(size);
        engine.Step(kFrame);
        shares.clear();
        arrivals.clear();
        started = engine.time().time();
        Fly(25);
        ASSERT_EQ(Credited(), 25);
        EXPECT_LT(arrivals.back(), 2.0);
    }
}

}  // namespace
}  // namespace uitest
