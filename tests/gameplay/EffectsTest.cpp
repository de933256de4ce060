/*
 * Tests the visual effects on a bare engine: camera shake, global light and fog values, and a
 * coloured particle burst. The shake tests set a trauma level, directly or through the static
 * wrapper, then step frames while a routine samples noise, offsets the camera from its rest pose
 * and lets the trauma fall until that pose is restored. Start must run first, because it records
 * the rest pose. The light tests read back what a component wrote to the render system's shared
 * shader values, with fields set in code or loaded from a temporary content folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/assets/AssetLibrary.h"
#include "engine/async/AsyncSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/PerlinNoise.h"
#include "engine/core/Random.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "gameplay/effects/CameraShakeWrapper.h"
#include "gameplay/effects/LightSettings.h"
#include "gameplay/effects/PerlinCameraShake.h"
#include "gameplay/effects/PotDestroyEffect.h"
#include "tests/support/TempFolder.h"

namespace Gameplay {
namespace {

// The camera hangs under a rig that stands away from the origin, so its local pose differs from
// its world pose. The checks compare local values, which would expose a shake that mixed up the
// two spaces.
class CameraShakeTest : public ::testing::Test {
protected:
    CameraShakeTest() {
        // The shake draws its noise starting point from the shared generator, so a fixed seed
        // makes every test in this fixture repeatable.
        engine::Random::Shared().Seed(7);
        engine::GameObject& rig = scene.CreateObject("Rig");
        rig.transform().SetPosition({-6, 7, 0});
        engine::GameObject& camera = scene.CreateObject("Camera", &rig.transform());
        camera.transform().SetLocalPosition(restPosition);
        camera.transform().SetLocalRotation(restRotation);
        shake = &camera.AddComponent<PerlinCameraShake>();
        camera.AddComponent<CameraShakeWrapper>();
        engine.Step(0.02f);  // Start records the rest pose
    }
    engine::Transform& Camera() { return shake->transform(); }
    // Frames until the shake has settled, or -1.
    int UntilSettled(int limit = 200) {
        // Counting starts at 1, so a settled shake gives a positive number and the callers' check
        // for more than 0 rejects just the -1 of a timeout.
        for (int i = 1; i <= limit; ++i) {
            engine.Step(1.0f / 60.0f);
            if (!shake->IsShaking()) return i;
        }
        return -1;
    }

    const glm::vec3 restPosition{0.25f, -0.5f, 1.0f};
    const glm::quat restRotation = engine::Transform::FromEuler({35, 90, 0});
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Game");
    PerlinCameraShake* shake = nullptr;
};

TEST_F(CameraShakeTest, OneCupHitShakesBrieflyAndSettlesExactlyOnTheRestPose) {
    CameraShakeWrapper::Shake();
    ASSERT_TRUE(shake->IsShaking());
    // The routine takes its first step at once, so the trauma has begun to fall.
    EXPECT_GT(shake->Trauma(), 0.0f);
    EXPECT_LT(shake->Trauma(), CameraShakeWrapper::SHAKE_VELOCITY);
    engine.Step(1.0f / 60.0f);
    EXPECT_NE(Camera().LocalPosition(), restPosition);
    EXPECT_EQ(Camera().LocalPosition().z, restPosition.z);  // z does not translate by default
    const int frames = UntilSettled();
    ASSERT_GT(frames, 0);
    // At 60 frames a second this allows at most 29 further frames, as 30 / 60 is already 0.5.
    EXPECT_LT(frames / 60.0f, 0.5f);
    // Exact equality is intended: the shake has to write the recorded pose back at the end, since
    // an offset that merely shrank could leave a small drift after each hit.
    EXPECT_EQ(Camera().LocalPosition(), restPosition);
    EXPECT_EQ(Camera().LocalRotation(), restRotation);
    EXPECT_EQ(shake->Trauma(), 0.0f);
}

TEST_F(CameraShakeTest, WithTranslationOffItStillRotatesAndSettlesOnTheExactRestRotation) {
    shake->_translateAxisX = shake->_translateAxisY = shake->_translateAxisZ = false;
    shake->SetTrauma(0.6f);
    bool rotated = false;
    // A single frame may happen to show no visible turn, so rotation needs to appear in just one
    // of the five frames, while the position must hold in all of them.
    for (int i = 0; i < 5; ++i) {
        engine.Step(1.0f / 60.0f);
        rotated |= Camera().LocalRotation() != restRotation;
        EXPECT_EQ(Camera().LocalPosition(), restPosition);
    }
    EXPECT_TRUE(rotated);
    ASSERT_GT(UntilSettled(), 0);
    EXPECT_EQ(Camera().LocalRotation(), restRotation);
    EXPECT_EQ(Camera().LocalPosition(), restPosition);
}

TEST_F(CameraShakeTest, ASecondHitResetsTheTraumaAndKeepsTheOneRoutine) {
    auto& async = engine.Get<engine::AsyncSystem>();
    CameraShakeWrapper::Shake();
    // Two frames of decay bring the trauma below its starting value, so that the later check can
    // tell a reset from a hit that was ignored.
    engine.Step(0.05f);
    engine.Step(0.05f);
    const float decayed = shake->Trauma();
    EXPECT_LT(decayed, CameraShakeWrapper::SHAKE_VELOCITY);
    // Taken while the first routine is waiting. A second routine started by the next hit would
    // raise this count, and two routines would then move the same camera.
    const size_t waiting = async.WaitingCount();
    CameraShakeWrapper::Shake();
    EXPECT_FLOAT_EQ(shake->Trauma(), CameraShakeWrapper::SHAKE_VELOCITY);  // replaced, not added
    EXPECT_EQ(async.WaitingCount(), waiting);
    ASSERT_GT(UntilSettled(), 0);
    EXPECT_EQ(Camera().LocalPosition(), restPosition);
}

TEST_F(CameraShakeTest, ATraumaInTheLastSettlingFrameIsNotLost) {
    // Large enough that the last shaking frame leaves the camera off its rest
    // position, so settling takes a frame.
    shake->_translationMasterMagnitude = 4.0f;
    CameraShakeWrapper::Shake();
    // A settling frame has put the camera exactly on its rest position; the
    // routine would end on its next frame.
    auto aboutToEnd = [&] {
        return shake->IsShaking() && shake->Trauma() == 0.0f &&
               Camera().LocalPosition() == restPosition;
    };
    // The hit has to land in one particular frame: trauma used up, position restored, routine
    // still alive. Stepping frame by frame finds it, and if the routine ends without passing
    // through that state, the assertion below stops the test.
    for (int i = 0; i < 200 && !aboutToEnd(); ++i) engine.Step(1.0f / 60.0f);
    ASSERT_TRUE(aboutToEnd());
    CameraShakeWrapper::Shake();
    // This is the frame in which the routine would have ended. It must notice the new trauma
    // first, or the value would stay set with nothing left to use it up.
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(shake->IsShaking());
    EXPECT_LT(shake->Trauma(), CameraShakeWrapper::SHAKE_VELOCITY);  // it is being used up
    ASSERT_GT(UntilSettled(), 0);
    EXPECT_EQ(shake->Trauma(), 0.0f);
    EXPECT_EQ(Camera().LocalPosition(), restPosition);
}

TEST_F(CameraShakeTest, EachShakingFrameFollowsTheNoiseFormulas) {
    PerlinCameraShake& s = *shake;
    s._translationMasterMagnitude = 2.0f;  // also scales the angles
    s._translateAxisXMultiplier = 0.5f;
    s._rotateAxisYMultiplier = 0.5f;
    s._rotateAxisZMultiplier = 0.25f;
    // The routine's one draw: where it starts sampling the noise.
    engine::Random draw = engine::Random::Shared();
    // The generator was copied, so drawing here does not advance the shared one. The routine
    // started by SetTrauma below then draws this same number, which lets the test predict its
    // samples.
    float sampling = draw.Range(0.0f, 1000.0f);
    float trauma = 0.5f;
    // Noise from 0 to 1 is mapped to -1 to 1 and then scaled. A sample of 0.75 gives 0.5, and with
    // magnitude 2, trauma 0.5 and multiplier 0.5 the offset is 0.25. Sampling and trauma are
    // captured by reference, so each call uses their values for the current frame.
    auto offset = [&](float seed, float multiplier) {
        return (engine::PerlinNoise::Sample(seed, sampling) - 0.5f) * 2.0f *
               s._translationMasterMagnitude * trauma * multiplier;
    };
    // The first frame runs at once, with the frame time of the frame before.
    float dt = engine.time().deltaTime();
    s.SetTrauma(trauma);
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        // The order within a frame matters: the sampling point advances with the trauma from
        // before the decay, the pose uses that same trauma, and the decay comes last. At trauma
        // 0.5 the power is about 0.81, so a weaker shake also moves through the noise more slowly.
        sampling += dt * std::pow(trauma, 0.3f) * s._frequency;
        const glm::vec3 position =
            restPosition + glm::vec3(offset(100, 0.5f), offset(200, 1.0f), 0.0f);
        const glm::quat rotation = engine::Transform::FromEuler(
                                       {offset(400, 1.0f), offset(500, 0.5f), offset(600, 0.25f)}) *
                                   restRotation;
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(Camera().LocalPosition()[i], position[i], 1e-4f);
        // A quaternion and its negative describe the same rotation, so the absolute dot product is
        // compared with 1 instead of comparing the components.
        EXPECT_GT(std::abs(glm::dot(Camera().LocalRotation(), rotation)), 1.0f - 1e-6f);
        // The added 0.3 keeps the fall going when the trauma is small. Without it the decay would
        // be proportional to what is left and would approach 0 without a definite end; with it the
        // clamp cuts the value off at exactly 0.
        trauma = std::clamp(trauma - dt * s._decay * (trauma + 0.3f), 0.0f, 1.0f);
        EXPECT_NEAR(s.Trauma(), trauma, 1e-6f);
        // Set before the step, so the next pass predicts with the same frame time that the engine
        // is about to use.
        dt = 1.0f / 60.0f;
        engine.Step(dt);
    }
}

TEST_F(CameraShakeTest, TheNoiseOfTheFirstAxisReachesNearlyItsWholeRange) {
    // Full trauma held every frame and unit magnitudes: the x offset is the
    // noise value itself. A slow sampling rate sweeps one whole noise period.
    shake->_frequency = 4.0f;
    float lo = 0, hi = 0;
    // At trauma 1 the power term is 1, so 4000 frames at 1/60 second and frequency 4 advance the
    // sampling by about 267 units.
    for (int i = 0; i < 4000; ++i) {
        shake->SetTrauma(1.0f);
        engine.Step(1.0f / 60.0f);
        const float noise = Camera().LocalPosition().x - restPosition.x;
        lo = std::min(lo, noise);
        hi = std::max(hi, noise);
    }
    // An offset of -0.9 corresponds to a noise value of 0.05, and 0.9 to 0.95, so both ends of the
    // range must nearly be reached.
    EXPECT_LT(lo, -0.9f);
    EXPECT_GT(hi, 0.9f);
}

TEST_F(CameraShakeTest, NoShakeWithoutAnyMovementOrWithoutACamera) {
    shake->_translationMasterMagnitude = 0.0f;
    shake->_rotationMasterMagnitude = 0.0f;
    EXPECT_FALSE(shake->CanShake());
    shake->SetTrauma(1.0f);
    // With nothing to move, the request must not start a routine, even at full trauma.
    EXPECT_FALSE(shake->IsShaking());

    scene.manager().Destroy(shake->gameObject());
    // A frame passes after the destroy call before the wrapper is used, and the static reference
    // must then test as empty, not dangle.
    engine.Step(0.02f);
    CameraShakeWrapper::Shake();  // the wrapper's camera is gone: nothing happens
    EXPECT_FALSE(CameraShakeWrapper::perlinShake);
}

TEST_F(CameraShakeTest, ACameraSwitchedOffMidShakeReturnsToRestAndShakesAgainLater) {
    shake->SetTrauma(1.0f);
    engine.Step(1.0f / 60.0f);
    shake->gameObject().SetActive(false);
    // No frame is stepped after switching off, so the rest position has to be restored during the
    // deactivation itself.
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(Camera().LocalPosition(), restPosition);
    shake->gameObject().SetActive(true);
    shake->SetTrauma(0.5f);
    EXPECT_TRUE(shake->IsShaking());
    ASSERT_GT(UntilSettled(), 0);
}

// GoogleTest builds a new fixture for each test, so every test gets its own engine and no shader
// values carry over from another one.
class LightSettingsTest : public ::testing::Test {
protected:
    engine::render::ShaderValues& Globals() {
        return engine.Get<engine::render::RenderSystem>().globals();
    }
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Game");
};

TEST_F(LightSettingsTest, AppliesTheGlobalShaderValuesWhenCreated) {
    engine::GameObject& o = scene.CreateObject("Light");
    // The object is off while its fields are filled in, so that the component wakes with the final
    // values and applies them on activation.
    o.SetActive(false);
    auto& light = o.AddComponent<LightSettings>();
    light.shadowColor = {0.1f, 0.2f, 0.3f, 1};
    light.fogColor = {0.8f, 0.9f, 1, 1};
    light.fogStart = 0.25f;
    light.fogLength = 0.5f;
    light.screenSpaceFog = true;
    light.skybox = std::make_shared<engine::render::Material>();
    o.SetActive(true);
    EXPECT_EQ(Globals().GetColor(engine::render::ShaderProperty::Id("_ShadowColor")),
              light.shadowColor);
    EXPECT_EQ(Globals().GetColor(engine::render::ShaderProperty::Id("_FogColor")), light.fogColor);
    EXPECT_EQ(Globals().GetFloat(engine::render::ShaderProperty::Id("_FogStart")), 0.25f);
    EXPECT_EQ(Globals().GetFloat(engine::render::ShaderProperty::Id("_FogLength")), 0.5f);
    // No grading table has been assigned yet, so the flag is 0, while the colour count already
    // holds its default of 32.
    EXPECT_EQ(Globals().GetInt(engine::render::ShaderProperty::Id("_CustomLut")), 0);
    EXPECT_EQ(Globals().GetInt(engine::render::ShaderProperty::Id("_LutColors")), 32);
    EXPECT_TRUE(Globals().IsKeywordEnabled("SCREENSPACE_FOG"));
    EXPECT_EQ(engine.Get<engine::render::RenderSystem>().settings().skybox, light.skybox);

    // The table is 1024 by 32 pixels: 32 squares of 32 by 32 side by side, matching the colour
    // count.
    light.lut = std::make_shared<engine::render::Image>(32 * 32, 32);
    light.screenSpaceFog = false;
    // The object is already active, so the changed fields are pushed out by an explicit call. The
    // fog keyword must be switched off here, not just left alone.
    light.Apply();
    EXPECT_EQ(Globals().GetInt(engine::render::ShaderProperty::Id("_CustomLut")), 1);
    EXPECT_EQ(Globals().GetTexture(engine::render::ShaderProperty::Id("_ColorGrade_LUT")),
              light.lut);
    EXPECT_FALSE(Globals().IsKeywordEnabled("SCREENSPACE_FOG"));
}

TEST_F(LightSettingsTest, TheSkyAndTheGradingTableComeFromContent) {
    testing_support::TempFolder dir;
    std::filesystem::create_directories(dir / "Scenes");
    std::filesystem::create_directories(dir / "Textures");
    engine::render::Image table(2 * 2, 2);
    // The marked pixel is the last one of the 4 by 2 table. Were the image mirrored or flipped on
    // its way through the file, the value 200 would turn up at another position.
    table.At(3, 1)[0] = 200;
    ASSERT_TRUE(engine::render::WritePng(table, (dir / "Textures/Grade.png").string()));
    testing_support::WriteText(dir / "Scenes/Lit.json", R"({"objects": [{"name": "Light",
        "components": [{"type": "LightSettings", "fields": {"lut": "Textures/Grade",
            "lutColors": 2, "skybox": {"shader": "Sky", "colors": {"_SkyColor": "#FF0000"}}}}]}]})");
    // The root folder and the component type must be known before the scene is built, because the
    // scene file names its textures by relative path and its component by the registered string.
    auto& assets = engine.Get<engine::AssetLibrary>();
    assets.SetRoot(dir.path());
    assets.Components().Register<LightSettings>("LightSettings");
    assets.BuildScene("Lit", scene);

    EXPECT_EQ(Globals().GetInt(engine::render::ShaderProperty::Id("_CustomLut")), 1);
    EXPECT_EQ(Globals().GetInt(engine::render::ShaderProperty::Id("_LutColors")), 2);
    const auto lut = Globals().GetTexture(engine::render::ShaderProperty::Id("_ColorGrade_LUT"));
    ASSERT_TRUE(lut);
    EXPECT_EQ(lut->width, 4);
    EXPECT_EQ(lut->height, 2);
    EXPECT_EQ(lut->At(3, 1)[0], 200);
    const auto& sky = engine.Get<engine::render::RenderSystem>().settings().skybox;
    ASSERT_TRUE(sky);
    EXPECT_EQ(sky->shader, engine::render::Shader::Sky);
    // The colour text has no alpha part, so the reader has to fill in full opacity.
    EXPECT_EQ(sky->values().GetColor(engine::render::ShaderProperty::Id("_SkyColor")),
              glm::vec4(1, 0, 0, 1));
}

TEST(PotDestroyEffectTest, PlaysInOneOfItsColours) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Game");
    engine::GameObject& o = scene.CreateObject("Pot");
    auto& particles = o.AddComponent<engine::render::ParticleSystem>();
    auto& effect = o.AddComponent<PotDestroyEffect>();
    effect.particleSystem = &particles;
    effect.colors = {{1, 0, 0, 1}, {0, 0, 1, 1}};
    bool seen[2] = {false, false};
    // If both colours are equally likely, the chance that 40 plays miss one of them is 2 in 2^40,
    // so the test does not need a seed.
    for (int i = 0; i < 40; ++i) {
        effect.Play();
        EXPECT_TRUE(particles.IsEmitting());
        const bool red = particles.startColor == effect.colors[0];
        EXPECT_TRUE(red || particles.startColor == effect.colors[1]);
        seen[red ? 0 : 1] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

}  // namespace
}  // namespace Gameplay
