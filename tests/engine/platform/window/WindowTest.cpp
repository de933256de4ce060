// Drawing tests: they open a real window, so they need a display (scripts/test
// runs them under Xvfb, where Mesa draws in software).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include <stb/stb_image.h>

#include "app/DemoScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/window/DebugConsoleOverlay.h"
#include "engine/platform/window/Window.h"
#include "engine/platform/window/WindowedLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "sdk/debugconsole/DebugConsole.h"
#include "sdk/haptics/Haptics.h"

using namespace engine;
using namespace engine::render;
using engine::platform::Window;
using engine::platform::WindowOptions;

namespace {

// Tells only that an X11 or Wayland display is named, not that it can be opened; a broken one
// makes the tests fail instead of skip.
bool HaveDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper function it
// would leave the helper and the test would go on.
#define REQUIRE_DISPLAY() \
    if (!HaveDisplay()) GTEST_SKIP() << "no display: scripts/test runs these under Xvfb"

// The colour of one pixel, scaled from 0..255 to 0..1 and without alpha. The point is clamped into
// the picture, so a position off the screen reads the nearest edge pixel and does not run out of
// the buffer.
glm::vec3 At(const Image& image, glm::vec2 p) {
    const int x = std::clamp(static_cast<int>(p.x), 0, image.width - 1);
    const int y = std::clamp(static_cast<int>(p.y), 0, image.height - 1);
    const uint8_t* c = image.At(x, y);
    return glm::vec3(c[0], c[1], c[2]) / 255.0f;
}

std::string Show(glm::vec3 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

// The process id in the name keeps test processes running side by side from overwriting each
// other's files.
std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("cuptoss-window-" + std::to_string(::getpid()) + "-" + name);
}

// Asks stb for four channels whatever the file has, to match the size of the Image's pixel buffer.
// A file that cannot be read gives an empty Image, which callers notice by checking the size.
Image LoadPng(const std::filesystem::path& path) {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    Image image;
    if (!data) return image;
    image = Image(w, h);
    std::copy_n(data, image.pixels.size(), image.pixels.begin());
    stbi_image_free(data);
    return image;
}

// A window with the OpenGL backend and a small scene to draw.
class GlTest : public ::testing::Test {
protected:
    // The window comes first because it brings the OpenGL context that the backend draws with. A
    // skip or failed ASSERT leaves this method early, and gtest then does not run the test body.
    void SetUp() override {
        REQUIRE_DISPLAY();
        WindowOptions options;
        options.size = {270, 480};
        options.vsync = false;
        ASSERT_TRUE(window.Open(options));
        render.SetBackend(std::make_unique<GlBackend>());
        // The size in pixels of the drawable, which on a high-DPI display can be larger than the
        // window size asked for.
        render.SetScreenSize(window.DrawableSize());
    }
    // The backend goes before the window, while the context that owns its OpenGL objects still
    // exists. gtest calls this after a skipped SetUp too, when neither was set.
    void TearDown() override {
        render.SetBackend(nullptr);
        window.Close();
    }
    // Steps the engine by one frame and reads back what was drawn. A failed read is reported but
    // does not stop the test.
    Image Frame() {
        engine.Step(1.0f / 60.0f);
        Image image;
        EXPECT_TRUE(render.backend().ReadPixels(image));
        return image;
    }
    // Adds the camera that ScreenOf finds as the main one. Its solid black background means that a
    // pixel where nothing was drawn reads exactly zero.
    Camera& AddCamera(glm::vec3 position, glm::vec3 euler) {
        GameObject& o = scene.CreateObject("Main Camera");
        o.SetTag("MainCamera");
        o.transform().SetLocalPosition(position);
        o.transform().SetLocalEulerAngles(euler);
        auto& c = o.AddComponent<Camera>();
        c.clearFlags = CameraClearFlags::SolidColor;
        c.backgroundColor = {0, 0, 0, 1};
        return c;
    }
    // Every call makes its own Material, so changing the colour or alpha of one mesh leaves the
    // others alone.
    MeshRenderer& AddMesh(Mesh mesh, glm::vec4 color, glm::vec3 position, int layer = 0) {
        GameObject& o = scene.CreateObject("mesh");
        o.transform().SetLocalPosition(position);
        o.SetLayer(layer);
        return o.AddComponent<MeshRenderer>(Mesh::Share(std::move(mesh)),
                                            std::make_shared<Material>(color));
    }
    // The pixel where a world point appears. Call AddCamera first, since the main camera is used
    // without a null check.
    glm::vec2 ScreenOf(glm::vec3 world) {
        return glm::vec2(Camera::Main(engine)->WorldToScreenPoint(world));
    }

    // `scene` and `render` refer into the engine, so it must stay declared ahead of them.
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("Test");
    RenderSystem& render = engine.Get<RenderSystem>();
    Window window;
};

TEST(DemoScreenshotTest, ThePortraitScreenshotShowsTheDemoWhereItPutsThings) {
    REQUIRE_DISPLAY();
    Engine engine;
    const app::DemoScene demo = app::DemoScene::Build(engine.scenes().CreateScene("Start"));
    // Where things should be, by the scene's own camera at the default window size.
    Camera& camera = *demo.camera;
    // Must match the default window size, or the points worked out here would not be where the
    // windowed run draws them.
    engine.Get<RenderSystem>().SetScreenSize({540, 960});
    const glm::vec2 table = glm::vec2(camera.WorldToScreenPoint({-1.0f, 0.0f, 2.0f}));
    // The front left side of a cup in the second row, clear of the splash and the spheres.
    const glm::vec2 cup = glm::vec2(camera.WorldToScreenPoint(demo.cups[3]->transform().Position() +
                                                              glm::vec3(-0.2f, 0.3f, -0.2f)));
    const glm::vec2 ball = glm::vec2(camera.WorldToScreenPoint(demo.ball->transform().Position()));
    const glm::vec4 button = demo.button->ScreenRect();
    const glm::vec4 label = demo.title->ScreenRect();
    // A little above the horizon, left of the label.
    const glm::vec2 sky(
        20.0f,
        camera.WorldToScreenPoint(camera.transform().Position() + glm::vec3(0.0f, 40.0f, 500.0f))
            .y);

    WindowOptions options;
    // Ten frames at a fixed step always cover the same sixth of a second, however fast the machine
    // draws.
    options.frames = 10;
    options.fixedDeltaTime = 1.0f / 60.0f;
    options.screenshotPath = TempFile("demo.png").string();
    ASSERT_EQ(platform::RunWindowed(engine, options), platform::WindowedResult::Done);
    // Loaded before the file is removed, and removed before the assertions, so a failing test
    // leaves nothing behind.
    const Image shot = LoadPng(options.screenshotPath);
    std::filesystem::remove(options.screenshotPath);
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);

    // The colours are judged by how their channels compare, which leaves room for light and shade:
    // (0.5, 0.2, 0.2) passes as the red cup, since 0.5 is above 0.45 and above twice 0.2. Button
    // and label are sampled 6 pixels in from their corner, clear of the edge itself.
    const struct {
        const char* what;
        glm::vec2 where;
        std::function<bool(glm::vec3)> looksRight;
    } checks[] = {
        {"green felt", table, [](glm::vec3 c) { return c.g > c.r + 0.15f && c.g > c.b + 0.1f; }},
        {"red cup", cup, [](glm::vec3 c) { return c.r > 0.45f && c.r > 2.0f * c.g; }},
        {"white ball", ball,
         [](glm::vec3 c) { return glm::all(glm::greaterThan(c, glm::vec3(0.7f))); }},
        {"blue button",
         {button.x + 6, button.y + 6},
         [](glm::vec3 c) { return c.b > 0.7f && c.b > c.r + 0.4f; }},
        {"dark label",
         {label.x + 6, label.y + 6},
         [](glm::vec3 c) { return c.r + c.g + c.b < 1.0f; }},
        {"blue sky", sky, [](glm::vec3 c) { return c.b > 0.7f && c.b > c.r; }},
    };
    for (const auto& check : checks)
        EXPECT_TRUE(check.looksRight(At(shot, check.where)))
            << check.what << " at " << check.where.x << ", " << check.where.y << " is "
            << Show(At(shot, check.where));
}

TEST(DemoScreenshotTest, AScreenshotThatCannotBeWrittenIsAFailure) {
    REQUIRE_DISPLAY();
    LogCapture log;
    // Two ways to end up without a picture: a folder that does not exist, and a writable path with
    // a run of zero frames.
    const struct {
        std::string path;
        int frames;
    } cases[] = {{(TempFile("missing-dir") / "x.png").string(), 2},
                 {TempFile("never.png").string(), 0}};
    for (const auto& c : cases) {
        Engine engine;
        app::DemoScene::Build(engine.scenes().CreateScene("Start"));
        WindowOptions options;
        options.frames = c.frames;
        options.screenshotPath = c.path;
        EXPECT_EQ(platform::RunWindowed(engine, options),
                  platform::WindowedResult::ScreenshotFailed)
            << c.path;
        // Failing must not leave an empty or partial file either.
        EXPECT_FALSE(std::filesystem::exists(c.path));
    }
}

namespace {
// Taps from within the run, because a pulse ignores taps made before it exists. The flag is
// cleared in the first Update, so there is one tap at most.
struct TapOnFirstFrame : Component {
    bool tap = true;
    void Update() override {
        if (tap) sdk::Haptics::Impact(sdk::HapticImpact::Heavy);
        tap = false;
    }
};
}  // namespace

TEST(HapticPulseWindowTest, ATapGlowsFaintlyAlongTheEdgesOfTheWindowOnly) {
    REQUIRE_DISPLAY();
    // The run without a tap is the control: it shows that the light at the edge comes from the
    // pulse and not from the scene.
    for (const bool tap : {true, false}) {
        Engine engine;
        Scene& scene = engine.scenes().CreateScene("Start");
        GameObject& o = scene.CreateObject("Main Camera");
        o.SetTag("MainCamera");
        auto& camera = o.AddComponent<Camera>();
        camera.clearFlags = CameraClearFlags::SolidColor;
        camera.backgroundColor = {0, 0, 0, 1};
        o.AddComponent<TapOnFirstFrame>().tap = tap;
        WindowOptions options;
        options.size = {270, 480};
        options.frames = 1;
        options.fixedDeltaTime = 1.0f / 60.0f;
        options.screenshotPath = TempFile("pulse.png").string();
        ASSERT_EQ(platform::RunWindowed(engine, options), platform::WindowedResult::Done);
        const Image shot = LoadPng(options.screenshotPath);
        std::filesystem::remove(options.screenshotPath);
        ASSERT_EQ(shot.width, 270);
        // The window is 270 x 480, so this is halfway down the left edge and the next point is
        // halfway along the top one.
        const glm::vec3 edge = At(shot, {1, 240});
        const glm::vec3 top = At(shot, {135, 1});
        if (tap) {
            EXPECT_GT(edge.r, 0.2f) << Show(edge);
            EXPECT_LT(edge.r, 0.6f) << Show(edge);  // faint, not a white frame
            EXPECT_GT(top.r, 0.2f) << Show(top);
        } else {
            EXPECT_EQ(edge, glm::vec3(0.0f)) << Show(edge);
        }
        EXPECT_EQ(At(shot, {135, 240}), glm::vec3(0.0f)) << "the middle stays clear";
    }
}

TEST_F(GlTest, PlusXIsOnTheRightAndPlusYAtTheTop) {
    // The camera sits at the origin without rotation and looks along +z, so both boxes at z = 6
    // are in front of it.
    AddCamera({0, 0, 0}, {0, 0, 0});
    AddMesh(Mesh::Box(), {1, 0, 0, 1}, {1.5f, 0, 6});
    AddMesh(Mesh::Box(), {0, 0, 1, 1}, {0, 2.0f, 6});
    const Image image = Frame();
    // Position sums and pixel counts of each colour; dividing them gives the centre of what was
    // drawn, which does not depend on the exact outline.
    glm::vec2 red(0.0f), blue(0.0f);
    int reds = 0, blues = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const glm::vec3 c = At(image, {x, y});
            if (c.r > 0.2f && c.g < 0.05f && c.b < 0.05f) {
                red += glm::vec2(x, y);
                ++reds;
            }
            if (c.b > 0.2f && c.r < 0.05f && c.g < 0.05f) {
                blue += glm::vec2(x, y);
                ++blues;
            }
        }
    // More than a few stray pixels are needed for a meaningful centre, and the assertion also
    // rules out dividing by zero below.
    ASSERT_GT(reds, 100);
    ASSERT_GT(blues, 100);
    EXPECT_GT(red.x / reds, image.width * 0.6f);     // right half
    EXPECT_LT(blue.y / blues, image.height * 0.4f);  // upper half (rows count down)
}

// A grey cube on a grey floor, lit from behind so its side facing the camera
// is turned away from the light and its shadow falls towards the camera.
class LightingTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that call only, so it has to be
        // checked before the scene is built.
        if (IsSkipped() || HasFatalFailure()) return;
        AddCamera({0, 2.5f, -2.0f}, {25, 0, 0});
        GameObject& sun = scene.CreateObject("sun");
        // Turned by 180 degrees, the light shines towards -z, back at the camera, and falls at 50
        // degrees to the ground.
        sun.transform().SetLocalEulerAngles({50, 180, 0});
        sun.AddComponent<Light>();
        // The floor lies at y = 0. The cube's centre at y = 0.5 rests it on the floor, with its
        // near side at z = 2.5.
        AddMesh(Mesh::Plane(30, 30), {0.8f, 0.8f, 0.8f, 1}, {0, 0, 5});
        cube = &AddMesh(Mesh::Box(), {0.8f, 0.8f, 0.8f, 1}, {0, 0.5f, 3});
    }

    // Owned by the scene; null until SetUp has run.
    MeshRenderer* cube = nullptr;
};

TEST_F(LightingTest, TheShadowFollowsItsCasterAndStaysWhileNothingMoves) {
    // Out of sight on either side, so the shadow map covers the same ground as the cube moves.
    for (float x : {-2.5f, 3.0f})
        AddMesh(Mesh::Box({0.5f, 2, 0.5f}), {0.8f, 0.8f, 0.8f, 1}, {x, 1, 3});
    // A cube one unit high lit at 50 degrees throws a shadow about 0.84 long, from z = 2.5 to
    // about 1.66, so z = 2.1 lies within it. The cube spans x from -0.5 to 0.5, which leaves the
    // second point at x = 1 lit.
    const glm::vec2 first = ScreenOf({0, 0, 2.1f});
    const glm::vec2 second = ScreenOf({1.0f, 0, 2.1f});
    // Compares two points of the same floor in the same picture, so the test does not hang on the
    // exact brightness.
    auto shaded = [](const Image& image, glm::vec2 p, glm::vec2 litPoint) {
        return At(image, p).r < At(image, litPoint).r - 0.1f;
    };
    for (int frame = 0; frame < 2; ++frame) {  // the second draws from the map kept
        SCOPED_TRACE(frame);
        const Image image = Frame();
        EXPECT_TRUE(shaded(image, first, second))
            << Show(At(image, first)) << " vs " << Show(At(image, second));
    }
    // Now the cube spans x from 0.5 to 1.5 and the two points swap roles; a shadow map kept from
    // before the move would still darken the first.
    cube->transform().SetLocalPosition({1.0f, 0.5f, 3});
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        const Image image = Frame();
        EXPECT_TRUE(shaded(image, second, first))
            << Show(At(image, second)) << " vs " << Show(At(image, first));
    }
}

// "_SpecColor" adds a highlight on the lit side and leaves a surface without it as it was.
TEST_F(LightingTest, ASpecularColourAddsAHighlightOnlyWhereItIsSet) {
    MeshRenderer& ball = AddMesh(Mesh::Sphere(0.6f), {0.4f, 0.1f, 0.1f, 1}, {-1.2f, 0.6f, 3});
    const Image matte = Frame();
    // The value is set on this ball's own material, so the floor and the cube have to stay exactly
    // as they were.
    ball.material().values().SetColor("_SpecColor", glm::vec4(1.0f));
    const Image glossy = Frame();
    ASSERT_EQ(matte.pixels.size(), glossy.pixels.size());
    int brightest = 0, changedElsewhere = 0;
    const glm::vec2 centre = ScreenOf({-1.2f, 0.6f, 3});
    // Four bytes per pixel, so i / 4 is the pixel's number, and its remainder and quotient by the
    // width give column and row. Green is compared because the ball has little of it (0.1), which
    // leaves room for a white highlight to show.
    for (size_t i = 0; i < matte.pixels.size(); i += 4) {
        const int gain = int{glossy.pixels[i + 1]} - int{matte.pixels[i + 1]};
        const int x = static_cast<int>(i / 4) % matte.width,
                  y = static_cast<int>(i / 4) / matte.width;
        // Within 60 pixels of the ball's centre the largest gain counts; farther out a difference
        // of a single step is already a failure.
        if (glm::length(glm::vec2(x, y) - centre) < 60.0f)
            brightest = std::max(brightest, gain);
        else if (gain != 0)
            ++changedElsewhere;
    }
    EXPECT_GT(brightest, 60);
    EXPECT_EQ(changedElsewhere, 0);
}

TEST_F(LightingTest, GlobalShaderValuesChangeThePicture) {
    // The middle of the cube's near side, which faces away from the light. The next two points are
    // floor inside the cast shadow and floor well clear of it.
    const glm::vec2 turnedAway = ScreenOf({0, 0.5f, 2.5f});
    const glm::vec2 inShadow = ScreenOf({0, 0, 2.1f});
    const glm::vec2 lit = ScreenOf({2.0f, 0, 1.0f});
    const glm::vec2 top = ScreenOf({0, 0, 16.0f});  // far floor, high on the screen
    // Given in pixels and not by a world point: near the left edge, a little below half of the 480
    // rows.
    const glm::vec2 middle = {20, 260};
    // Builds a lookup strip of n slices side by side, each n x n: red runs along a slice, green
    // down the rows, and blue picks the slice. With n = 8, x = 19 is r = 3 in slice b = 2, and the
    // identity strip stores 3 * 255 / 7 = 109 and 2 * 255 / 7 = 72. The other kind turns every
    // colour into magenta, which cannot be mistaken for the scene.
    auto lut = [](int n, bool identity) {
        auto image = std::make_shared<Image>(n * n, n);
        for (int g = 0; g < n; ++g)
            for (int x = 0; x < n * n; ++x) {
                uint8_t* p = image->At(x, g);
                const int r = x % n, b = x / n;
                p[0] = identity ? static_cast<uint8_t>(r * 255 / (n - 1)) : 255;
                p[1] = identity ? static_cast<uint8_t>(g * 255 / (n - 1)) : 0;
                p[2] = identity ? static_cast<uint8_t>(b * 255 / (n - 1)) : 255;
                p[3] = 255;
            }
        return image;
    };
    // Sets the three fog values and switches the keyword on as well, so a case that wants the fog
    // off must disable the keyword afterwards.
    auto redFog = [](ShaderValues& g, float start, float length) {
        g.SetColor("_FogColor", {1, 0, 0, 1});
        g.SetFloat("_FogStart", start);
        g.SetFloat("_FogLength", length);
        g.EnableKeyword("SCREENSPACE_FOG");
    };
    using Check = std::function<bool(glm::vec3 before, glm::vec3 after)>;
    // Each case draws once with `before` applied and once with `after` on top of it, then compares
    // the pixel at `where`. An empty `before` stands for the default globals.
    const struct {
        const char* name;
        std::function<void(ShaderValues&)> before, after;
        glm::vec2 where;
        Check changed;
    } cases[] = {
        {"_SelfShadowColor tints the side turned from the light",
         {},
         [](ShaderValues& g) {
             g.SetColor("_SelfShadowColor", {1, 0, 0, 1});
         },
         turnedAway,
         [](glm::vec3 b, glm::vec3 a) { return a.r > b.r + 0.05f && a.g < b.g - 0.2f; }},
        {"_ShadowColor tints the cast shadow",
         {},
         [](ShaderValues& g) {
             g.SetColor("_ShadowColor", {0, 0, 1, 1});
         },
         inShadow,
         [](glm::vec3 b, glm::vec3 a) { return a.b > b.b + 0.05f && a.r < b.r - 0.2f; }},
        {"_ShadowColor leaves lit ground alone",
         {},
         [](ShaderValues& g) {
             g.SetColor("_ShadowColor", {0, 0, 1, 1});
         },
         lit,
         [](glm::vec3 b, glm::vec3 a) { return glm::length(a - b) < 0.02f; }},
        {"SCREENSPACE_FOG turns the fog on",
         [&](ShaderValues& g) {
             redFog(g, 0.0f, 1.0f);
             // The fog values are the same in both pictures, so the keyword alone makes the
             // difference.
             g.DisableKeyword("SCREENSPACE_FOG");
         },
         [&](ShaderValues& g) { redFog(g, 0.0f, 1.0f); }, top,
         [](glm::vec3 b, glm::vec3 a) { return a.r >= b.r && a.g < b.g - 0.3f; }},
        {"_FogStart moves where the fog begins", [&](ShaderValues& g) { redFog(g, 0.0f, 1.0f); },
         [&](ShaderValues& g) { redFog(g, 0.9f, 1.0f); }, middle,
         [](glm::vec3 b, glm::vec3 a) { return a.g > b.g + 0.2f; }},
        {"_FogLength sets how soon it is thick", [&](ShaderValues& g) { redFog(g, 0.0f, 1.0f); },
         [&](ShaderValues& g) { redFog(g, 0.0f, 0.2f); }, middle,
         [](glm::vec3 b, glm::vec3 a) { return a.g < b.g - 0.2f; }},
        {"_CustomLut grades through the lookup table",
         [&](ShaderValues& g) { g.SetTexture("_ColorGrade_LUT", lut(8, false)); },
         [&](ShaderValues& g) {
             // The table was already there in the first picture; what is new is that it is
             // switched on and its size given.
             g.SetTexture("_ColorGrade_LUT", lut(8, false));
             g.SetInt("_LutColors", 8);
             g.SetInt("_CustomLut", 1);
         },
         lit, [](glm::vec3, glm::vec3 a) { return a.r > 0.95f && a.g < 0.05f && a.b > 0.95f; }},
        {"_LutColors says how the table is laid out",
         [&](ShaderValues& g) {
             g.SetTexture("_ColorGrade_LUT", lut(16, true));
             g.SetInt("_LutColors", 16);
             g.SetInt("_CustomLut", 1);
         },
         [&](ShaderValues& g) {
             g.SetTexture("_ColorGrade_LUT", lut(16, true));
             // The same strip described with the wrong size. An identity table read properly
             // leaves colours nearly unchanged, so a visible shift means that the size decides
             // where the table is read.
             g.SetInt("_LutColors", 32);
             g.SetInt("_CustomLut", 1);
         },
         lit, [](glm::vec3 b, glm::vec3 a) { return glm::length(a - b) > 0.1f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from fresh globals, or fog and tables of earlier cases would still be
        // in force.
        render.globals() = ShaderValues();
        // Calling an empty std::function throws, hence the test.
        if (c.before) c.before(render.globals());
        const glm::vec3 before = At(Frame(), c.where);
        c.after(render.globals());
        const glm::vec3 after = At(Frame(), c.where);
        EXPECT_TRUE(c.changed(before, after)) << Show(before) << " -> " << Show(after);
    }
}

TEST_F(GlTest, MasksFadesAndParticlesShowInThePicture) {
    Camera& camera = AddCamera({0, 0, 0}, {0, 0, 0});
    MeshRenderer& sphere = AddMesh(Mesh::Sphere(0.5f), {1, 1, 0, 1}, {-1, 0, 5}, 1);
    MeshRenderer& cup = AddMesh(Mesh::Cup(0.5f, 1.0f, 0.05f), {1, 0, 0, 1}, {1, -0.5f, 5});
    // The sphere's centre, while the cup's point is on its front wall: the centre at z = 5 less
    // the radius of 0.5.
    const glm::vec2 spherePixel = ScreenOf({-1, 0, 5});
    const glm::vec2 cupPixel = ScreenOf({1, 0, 4.5f});
    Image image = Frame();
    EXPECT_GT(At(image, spherePixel).g, 0.3f);
    EXPECT_GT(At(image, cupPixel).r, 0.3f);

    // Clears the bit of layer 1, the sphere's layer. The cup is on layer 0 and stays visible to
    // the camera, so its vanishing below is due to its alpha.
    camera.cullingMask &= ~(1u << 1);
    cup.material().SetAlpha(0.0f);
    image = Frame();
    // Exactly black: a masked mesh and one with alpha 0 must leave no trace in the colour.
    EXPECT_EQ(At(image, spherePixel), glm::vec3(0.0f));
    EXPECT_EQ(At(image, cupPixel), glm::vec3(0.0f));
    cup.material().SetAlpha(0.5f);
    const glm::vec3 half = At(Frame(), cupPixel);
    // Wide bounds, as this only tells half faded from gone and from solid; the fading cup test
    // below checks the exact blend.
    EXPECT_GT(half.r, 0.05f);
    EXPECT_LT(half.r, 0.8f);
    (void)sphere;

    GameObject& fx = scene.CreateObject("fx");
    fx.transform().SetLocalPosition({0, 0, 3});
    auto& particles = fx.AddComponent<ParticleSystem>();
    // Without speed the single particle stays at the emitter, whose pixel is the one sampled.
    particles.startSpeed = 0.0f;
    particles.startSize = 0.5f;
    particles.burstCount = 1;
    particles.startColor = {0, 1, 0, 1};
    const glm::vec2 centre = ScreenOf({0, 0, 3});
    // Nothing is emitted before Play. The pixel is black, so the green afterwards must come from
    // the particle.
    EXPECT_EQ(At(Frame(), centre), glm::vec3(0.0f));
    particles.Play();
    EXPECT_GT(At(Frame(), centre).g, 0.5f);
}

// A solid fading out blends only its nearest surface over what is behind it: a cup's inside
// (its far wall, its floor) must not show through its front wall.
TEST_F(GlTest, AFadingCupShowsOnlyItsFrontWall) {
    AddCamera({0, 0, 0}, {0, 0, 0});
    MeshRenderer& cup = AddMesh(Mesh::Cup(0.5f, 1.0f, 0.05f), {1, 0, 0, 1}, {0, -0.5f, 5});
    const glm::vec2 wall = ScreenOf({0, 0, 4.5f});
    // The solid colour is measured first and used as the reference, so the test does not depend on
    // how the wall is lit.
    const glm::vec3 solid = At(Frame(), wall);
    ASSERT_GT(solid.r, 0.2f);
    cup.material().SetAlpha(0.5f);
    const glm::vec3 faded = At(Frame(), wall);  // over the black background
    // Over black, half alpha leaves half the solid colour. Were an equally bright far wall blended
    // first, the result would be 0.5 + 0.5 * 0.5 = 0.75 of it, well outside the tolerance of 0.02.
    EXPECT_NEAR(faded.r, solid.r * 0.5f, 0.02f) << Show(solid) << " faded " << Show(faded);
}

// Textures are uploaded the first time a draw needs them; that upload must not change what the
// draw's other samplers see, or the first frame differs from every later one.
TEST_F(GlTest, TheFirstFrameOfAStillSceneIsTheSameAsTheSecond) {
    AddCamera({0, 0, 0}, {0, 0, 0});
    auto white = std::make_shared<Image>(2, 2);
    // Filling each byte with 255 makes the texture opaque white, so it leaves the material's
    // colour as it is.
    std::fill(white->pixels.begin(), white->pixels.end(), uint8_t{255});
    MeshRenderer& ball = AddMesh(Mesh::Sphere(0.8f), {0.9f, 0.9f, 0.9f, 1}, {0, 0, 4});
    ball.material().SetMainTexture(white);
    const glm::vec2 centre = ScreenOf({0, 0, 4});

    // The texture is first needed in this frame, so the upload falls into it; the next frame finds
    // it in place.
    const Image first = Frame();
    const Image second = Frame();
    ASSERT_EQ(first.width, second.width);
    ASSERT_EQ(first.height, second.height);
    // Without this, two black pictures would count as equal and the test would pass with nothing
    // drawn.
    EXPECT_GT(At(second, centre).r, 0.3f);
    // Compared as text so that a failure prints both colours; the comparison of the whole pictures
    // below would only say that they differ.
    EXPECT_EQ(Show(At(first, centre)), Show(At(second, centre)));
    EXPECT_TRUE(first.pixels == second.pixels);
}

TEST_F(GlTest, UiListsDrawWithTheirImagesClipsAndNewVersions) {
    AddCamera({0, 0, 0}, {0, 0, 0});
    const glm::vec2 size(render.ScreenSize());
    auto image = std::make_shared<Image>(2, 2);
    for (size_t i = 0; i < image->pixels.size(); i += 4) {
        image->pixels[i] = 255;  // red
        image->pixels[i + 3] = 255;
    }
    ui::UiDrawList list;
    // A quad over the whole screen, with position, texture coordinate and colour for each corner.
    // White corners pass the image's colour through unchanged.
    list.vertices = {{{0, 0}, {0, 0}, {1, 1, 1, 1}},
                     {{size.x, 0}, {1, 0}, {1, 1, 1, 1}},
                     {{size.x, size.y}, {1, 1}, {1, 1, 1, 1}},
                     {{0, size.y}, {0, 1}, {1, 1, 1, 1}}};
    list.indices = {0, 1, 2, 0, 2, 3};
    ui::UiBatch batch;
    // The batch holds a plain pointer, so `image` has to stay alive for as long as the list is
    // drawn.
    batch.image = image.get();
    batch.indexCount = 6;
    batch.clipped = true;
    // Clips to the left half, so the right sample must stay black although the quad covers it.
    batch.clipRect = {0, 0, size.x / 2, size.y};
    list.batches = {batch};

    const glm::vec2 left(size.x * 0.25f, size.y * 0.75f), right(size.x * 0.75f, size.y * 0.75f);
    // The list is submitted again ahead of each frame in this test.
    render.SubmitUi(list);
    Image shot = Frame();
    EXPECT_EQ(At(shot, left), glm::vec3(1, 0, 0));
    EXPECT_EQ(At(shot, right), glm::vec3(0.0f));

    // New pixels with a new version reach the screen; the same version is not re-read.
    for (size_t i = 0; i < image->pixels.size(); i += 4) {
        image->pixels[i] = 0;
        image->pixels[i + 2] = 255;
    }
    render.SubmitUi(list);
    // Still red: the pixels are already blue, but with the version unchanged the earlier upload is
    // used. Code that edits an image has to raise its version.
    EXPECT_EQ(At(Frame(), left), glm::vec3(1, 0, 0));
    ++image->version;
    render.SubmitUi(list);
    EXPECT_EQ(At(Frame(), left), glm::vec3(0, 0, 1));

    // A list that points past its vertices is refused, not drawn.
    LogCapture log;
    // There are four vertices, so 3 is the highest index allowed.
    list.indices[2] = 99;
    render.SubmitUi(list);
    // Black also shows that the list of the frame before is not drawn again in place of the
    // refused one.
    EXPECT_EQ(At(Frame(), left), glm::vec3(0.0f));
    EXPECT_TRUE(log.Contains("indexes past its vertices"));
}

TEST_F(GlTest, TheBackquoteOpensTheDebugConsoleOverTheGame) {
    AddCamera({0, 0, 0}, {0, 0, 0});
    auto& console = engine.Get<sdk::DebugConsole>();
    console.AddAction("Jump", [] {});
    platform::DebugConsoleOverlay overlay(window, console);
    // One overlay at a time for a console: a second one throws while the first is alive.
    EXPECT_THROW(platform::DebugConsoleOverlay(window, console), std::logic_error);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // Both the key's symbol and its place on the keyboard are filled in, as SDL does for a real
    // press.
    key.key.keysym.sym = SDLK_BACKQUOTE;
    key.key.keysym.scancode = SDL_SCANCODE_GRAVE;

    // Like Frame(), but with the overlay drawn between the step and the read, so that it lies over
    // the finished game picture.
    auto frame = [&] {
        engine.Step(1.0f / 60.0f);
        overlay.Draw();
        Image image;
        EXPECT_TRUE(render.backend().ReadPixels(image));
        return image;
    };
    const glm::vec2 inside(60, 60);
    EXPECT_EQ(At(frame(), inside), glm::vec3(0.0f));
    // A true result means that the overlay used the key, so the game should not get it.
    EXPECT_TRUE(overlay.Handle(key));
    EXPECT_TRUE(console.IsOpen());
    // The scene draws nothing but black, so another colour here can only be the console.
    EXPECT_NE(At(frame(), inside), glm::vec3(0.0f));
    EXPECT_TRUE(overlay.Handle(key));
    EXPECT_FALSE(console.IsOpen());
    EXPECT_EQ(At(frame(), inside), glm::vec3(0.0f));

    SDL_Event other = key;
    other.key.keysym.sym = SDLK_a;
    other.key.keysym.scancode = SDL_SCANCODE_A;
    EXPECT_FALSE(overlay.Handle(other));  // closed: the game gets its keys
}

}  // namespace
