// Cost of one UI frame for a screen the size of the game's main screen:
// about 30 elements (panels, a stage bar of 5 marks, labels, buttons, a
// radial countdown ring), with a bar sliding and the ring emptying as they
// do while playing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Paint.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiSystem.h"
#include "ui/screens/game/GameHud.h"
#include "ui/screens/main/MainScreenLayout.h"
#include "ui/screens/main/StagesBar.h"
#include "ui/style/UiStyle.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Times the UI's layout, hit testing, draw list, tapping by name and label rendering, first on a
// screen put together by hand and then on the game's own layouts. MainScreen owns the engine and
// builds that screen in its constructor, so each benchmark using it pays for the building before
// its timed loop. The frame benchmarks change something, lay out, and only then hit-test or build
// the draw list, as both need the new positions. The coin flight instead steps the whole engine
// until the last coin is in.
struct MainScreen {
    Engine engine;
    // `scene` and `ui` refer into `engine`, and members are initialised in the order they are
    // declared, so `engine` has to stay first.
    Scene& scene = engine.scenes().CreateScene("Ui");
    UiSystem& ui = engine.Get<UiSystem>();
    SpriteAtlas atlas{"ui", 512};
    // The constructor sets this and `ring`; Animate uses both without a null check.
    RectTransform* stageBar = nullptr;
    Image* ring = nullptr;
    int elements = 0;

    // Both anchors are the same point, so the size delta is the element's size itself and the
    // position is an offset from that point of the parent. Img, Text and Btn all go through here,
    // which keeps `elements` right.
    RectTransform& Rect(RectTransform& parent, const char* name, glm::vec2 anchor,
                        glm::vec2 position, glm::vec2 size) {
        RectTransform& rt = CreateUiObject(parent, name);
        rt.SetAnchors(anchor, anchor);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        ++elements;
        return rt;
    }
    Image& Img(RectTransform& parent, const char* name, glm::vec2 anchor, glm::vec2 position,
               glm::vec2 size, const char* sprite = nullptr) {
        auto& image = Rect(parent, name, anchor, position, size).gameObject().AddComponent<Image>();
        // The result of Find is dereferenced unchecked, so a name passed here must already have
        // been added to the atlas.
        if (sprite) image.sprite = *atlas.Find(sprite);
        return image;
    }
    Label& Text(RectTransform& parent, const char* name, glm::vec2 anchor, glm::vec2 position,
                const char* text, float size) {
        auto& label =
            Rect(parent, name, anchor, position, {300, 80}).gameObject().AddComponent<Label>();
        label.text = text;
        label.fontSize = size;
        return label;
    }
    // The picture and the button sit on one object, so this counts as a single element. Sliced
    // keeps the panel's corners in shape when its 48 x 48 picture is stretched to 180 x 70.
    Button& Btn(RectTransform& parent, const char* name, glm::vec2 anchor, glm::vec2 position) {
        Image& image = Img(parent, name, anchor, position, {180, 70}, "panel");
        image.type = ImageType::Sliced;
        return image.gameObject().AddComponent<Button>();
    }

    MainScreen() {
        // The atlas is filled before any element is made, because Img looks its sprite up at once.
        atlas.Add("panel", paint::RoundedRect(48, 48, 16), glm::vec2(0.5f), glm::vec4(16));
        atlas.Add("circle", paint::Circle(64));
        atlas.Add("ring", paint::Ring(128, 14));
        atlas.Add("coin", paint::Coin(64));
        atlas.Add("vibration", paint::VibrationIcon(64));

        Canvas& canvas = CreateCanvas(scene, "Canvas");
        RectTransform& root = canvas.rectTransform();
        RectTransform& screen = CreateUiObject(root, "MainScreen");
        // Anchors in opposite corners with no size delta stretch the screen over its whole parent.
        // Rect cannot do that, as it gives both anchors the same point, so the element is counted
        // by hand below.
        screen.SetAnchors({0, 0}, {1, 1});
        screen.SetSizeDelta({0, 0});
        ++elements;

        Image& top = Img(screen, "TopBar", {0.5f, 1}, {0, -60}, {540, 120}, "panel");
        top.type = ImageType::Sliced;
        Text(*top.rectTransform(), "CurrentLevel", {0, 0.5f}, {60, 0}, "1", 36);
        Text(*top.rectTransform(), "NextLevel", {1, 0.5f}, {-60, 0}, "2", 36);
        stageBar = &Rect(*top.rectTransform(), "Stages", {0.5f, 0.5f}, {0, 0}, {300, 50});
        for (int i = 0; i < 5; ++i) {
            // The marks stand at x = 30, 90, 150, 210 and 270, evenly across the 300 wide bar.
            Image& mark =
                Img(*stageBar, "Stage", {0, 0.5f}, {30.0f + 60.0f * i, 0}, {40, 40}, "circle");
            Img(*mark.rectTransform(), "Fill", {0.5f, 0.5f}, {0, 0}, {28, 28}, "circle").color = {
                0.2f, 0.8f, 0.3f, 1};
        }
        Btn(screen, "VibrationButton", {1, 1}, {-60, -180});
        // The icon lies at the button's own place but is its sibling, not its child. It takes no
        // raycasts, so that a tap there reaches the button.
        Img(screen, "VibrationOn", {1, 1}, {-60, -180}, {48, 48}, "vibration").raycastTarget =
            false;

        RectTransform& hud = Rect(screen, "Hud", {0, 1}, {110, -180}, {200, 60});
        Img(hud, "CoinIcon", {0, 0.5f}, {30, 0}, {48, 48}, "coin");
        Text(hud, "CoinCount", {0, 0.5f}, {130, 0}, "125", 32);

        RectTransform& announcer = Rect(screen, "Announcer", {0.5f, 0.5f}, {0, 200}, {400, 100});
        announcer.gameObject().AddComponent<CanvasGroup>().alpha = 0.6f;
        Text(announcer, "AnnouncerText", {0.5f, 0.5f}, {0, 0}, "GREAT!", 48);

        // The restart window is up together with the main screen, so every frame pays for both.
        RectTransform& window = Rect(root, "RestartWindow", {0.5f, 0.5f}, {0, 0}, {540, 960});
        Img(window, "Shade", {0.5f, 0.5f}, {0, 0}, {540, 960}).color = {0, 0, 0, 0.6f};
        Text(window, "Header", {0.5f, 0.5f}, {0, 250}, "40% \nCOMPLETED", 44);
        ring = &Img(window, "Timer", {0.5f, 0.5f}, {0, 40}, {160, 160}, "ring");
        // Animate's fill amount shows only on an image of the Filled type.
        ring->type = ImageType::Filled;
        ring->fillOrigin = FillOrigin::Top;
        Btn(window, "ContinueButton", {0.5f, 0.5f}, {0, -120});
        Btn(window, "RestartButton", {0.5f, 0.5f}, {0, -220});
        Text(window, "RestartCaption", {0.5f, 0.5f}, {0, -220}, "RESTART", 30);
        engine.Step(1.0f / 60.0f);  // renders the labels once
    }

    void Animate(int64_t frame) {
        // Swings up to 20 units either way, one full swing taking about 126 frames (2 pi / 0.05).
        stageBar->SetAnchoredPosition({0, std::sin(frame * 0.05f) * 20.0f});
        // Empties over 300 frames and then jumps back to full: frame 0 gives 1, frame 150 gives
        // 0.5, frame 299 about 0.003 and frame 300 gives 1 again.
        ring->SetFillAmount(1.0f - (frame % 300) / 300.0f);
    }
};

void BM_UiHeadlessFrame(benchmark::State& state) {
    MainScreen s;
    int64_t frame = 0;
    for (auto _ : state) {
        // Moves the bar and the ring before each layout, so that successive frames differ as they
        // do in play.
        s.Animate(frame++);
        s.ui.Layout();
        benchmark::DoNotOptimize(s.ui.HitTest({270, 700}));
    }
    // Comes to 29: the canvas itself is not counted.
    state.counters["elements"] = s.elements;
}
BENCHMARK(BM_UiHeadlessFrame);

void BM_UiFrameWithDrawList(benchmark::State& state) {
    MainScreen s;
    int64_t frame = 0;
    for (auto _ : state) {
        s.Animate(frame++);
        s.ui.Layout();
        // The one step that BM_UiHeadlessFrame lacks, so the difference between the two times is
        // the cost of the draw list.
        benchmark::DoNotOptimize(s.ui.BuildDrawList().vertices.data());
        benchmark::DoNotOptimize(s.ui.HitTest({270, 700}));
    }
    state.counters["vertices"] = static_cast<double>(s.ui.DrawList().vertices.size());
    state.counters["batches"] = static_cast<double>(s.ui.DrawList().batches.size());
}
BENCHMARK(BM_UiFrameWithDrawList);

void BM_UiTapByName(benchmark::State& state) {
    MainScreen s;
    // Nothing is laid out here; the tap works on the layout left by the constructor's step. Btn
    // attaches no click handler, so none of the game's work is in the figure.
    for (auto _ : state) benchmark::DoNotOptimize(s.ui.Tap("RestartButton"));
}
BENCHMARK(BM_UiTapByName);

void BM_UiLabelRenderUncached(benchmark::State& state) {
    MainScreen s;
    int64_t n = 0;
    for (auto _ : state) {
        // The rising number makes each text new ("0%", "1%", "2%"), so no earlier rendering can be
        // reused.
        const std::string text = std::to_string(n++) + "% \nCOMPLETED";
        benchmark::DoNotOptimize(
            s.ui.Text().Render({text, 44, FontStyle::Normal, 1.0f, HorizontalAlign::Center}));
        // Moving on a frame first means the text just rendered no longer belongs to the current
        // one when the cache is trimmed to nothing. Both calls are inside the timed loop.
        s.ui.Text().NextFrame();
        s.ui.Text().Trim(0);
    }
}
BENCHMARK(BM_UiLabelRenderUncached);

// The game's own main screen, as the Ui scene builds it, on a level of five
// stages with the drag hint pulsing, under the HUD's canvas with its coin
// counter, as the player sees them together.
void BM_MainScreenFrame(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("Ui");
    UiSystem& ui = engine.Get<UiSystem>();
    Canvas& canvas = CreateCanvas(scene, "Windows");
    canvas.sortOrder = 5;
    const UI::Style::UiStyle style;
    UI::MainScreen::MainScreenWindowView& view =
        UI::MainScreen::MainScreenLayout::Build(canvas.rectTransform(), style, nullptr);
    view.progressBar->SetCurrentProgress(12, 5, 2);
    Canvas& hudCanvas = CreateCanvas(scene, "Hud");
    // Higher than the 5 of the windows' canvas, which puts the HUD on top of it.
    hudCanvas.sortOrder = 10;
    UI::Hud::GameHud hud = UI::Hud::GameHud::Build(hudCanvas.rectTransform(), style);
    hud.view->InitializeResourceWidgetValue(1250);
    for (int i = 0; i < 60; ++i) engine.Step(1.0f / 60.0f);  // the marks settle
    // Found by its object name and dereferenced unchecked, so this depends on the layout keeping
    // that name.
    Transform& hint = scene.FindObject("TutorialText")->transform();
    int64_t frame = 0;
    for (auto _ : state) {
        // The engine is not stepped in this loop, so the pulse is set by hand, between 0.94 and
        // 1.06 of full size over about 63 frames. The cost of running tweens or animators is
        // therefore left out.
        hint.SetLocalScale(glm::vec3(1.0f + 0.06f * std::sin(frame++ * 0.1f)));
        ui.Layout();
        benchmark::DoNotOptimize(ui.HitTest({270, 700}));
        benchmark::DoNotOptimize(ui.BuildDrawList().vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(ui.DrawList().vertices.size());
}
BENCHMARK(BM_MainScreenFrame)->Name("Ui/MainScreenFrame");
// A whole flight of 25 coins to the HUD's counter at 60 frames a second,
// layout and draw list included; "max" is the worst frame, in seconds.
void BM_UiCoinFlight25(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("Ui");
    UiSystem& ui = engine.Get<UiSystem>();
    ui.SetScreenSize({1080, 1920});
    Canvas& canvas = CreateCanvas(scene, "Canvas");
    const UI::Style::UiStyle style;
    UI::Hud::GameHud hud = UI::Hud::GameHud::Build(canvas.rectTransform(), style);
    // The same number as the amount spawned below, one flying coin for each coin credited.
    hud.spawner->displayedCoins = 25;
    engine.Step(1.0f / 60.0f);
    double worst = 0.0;
    int64_t credited = 0;
    for (auto _ : state) {
        // `credited` is captured by reference and added to while the flight is stepped, so it has
        // to outlive the loop.
        hud.spawner->SpawnCoins(25, [&credited](int share) { credited += share; });
        // One iteration is a whole flight, so the reported time covers many frames, not one.
        while (hud.spawner->IsFlying()) {
            const auto start = std::chrono::steady_clock::now();
            engine.Step(1.0f / 60.0f);
            ui.BuildDrawList();
            // Kept over all the flights of the run. The clock starts after SpawnCoins, so the cost
            // of spawning is in the benchmark's time but not in "max".
            worst = std::max(
                worst,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    }
    benchmark::DoNotOptimize(credited);
    state.counters["max"] = worst;
}
BENCHMARK(BM_UiCoinFlight25);

}  // namespace

BENCHMARK_MAIN();
