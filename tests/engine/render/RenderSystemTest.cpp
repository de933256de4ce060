/*
 * Runs engine frames without a real graphics device and inspects what the render system prepared:
 * the draw lists of each camera, the light, the shadow casters and the counters. Tests change the
 * scene or a material, step the engine and then read LastFrame or LastStats, which describe the
 * latest step. ShadowTest builds a lit scene on the same fixture to count when the shadow map is
 * redrawn. The fitting of that map is also tested alone, and the last tests cover the choice of
 * camera and its projection.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShadowFit.h"

using namespace engine;
using namespace engine::render;

namespace {

// The camera sits at the origin and looks along +z, so objects with a positive z are in front of
// it. The renderers made by Add share one cube and, unless told otherwise, one opaque material, so
// they differ mainly by position.
class RenderSystemTest : public ::testing::Test {
  protected:
    RenderSystemTest() {
        GameObject& o = scene.CreateObject("Main Camera");
        o.SetTag("MainCamera");
        camera = &o.AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
    }

    // A null material means the shared opaque one.
    MeshRenderer& Add(const char* name, glm::vec3 position,
                      std::shared_ptr<Material> material = nullptr, int layer = 0) {
        GameObject& o = scene.CreateObject(name);
        o.transform().SetLocalPosition(position);
        o.SetLayer(layer);
        return o.AddComponent<MeshRenderer>(cube, material ? material : opaque);
    }
    // Steps one frame and returns the view of the camera drawn first. The result refers to that
    // frame, so take a new one after each later step. With no camera drawn, at() throws.
    const CameraView& View() {
        engine.Step(1.0f / 60.0f);
        return render.LastFrame().cameras.at(0);
    }
    // Turns draw items back into object names, in drawing order. An item carries no name, so it is
    // matched by its matrix and mesh; two renderers with the same mesh must therefore not stand in
    // the same place, or each item would yield both names.
    static std::vector<std::string> Names(const std::vector<DrawItem>& items,
                                          const std::vector<MeshRenderer*>& renderers) {
        std::vector<std::string> out;
        for (const DrawItem& item : items)
            for (MeshRenderer* r : renderers)
                if (item.model == r->transform().LocalToWorld() && item.mesh == r->mesh().get())
                    out.push_back(r->gameObject().Name());
        return out;
    }

    Engine engine;
    Scene& scene = engine.scenes().CreateScene("Test");
    RenderSystem& render = engine.Get<RenderSystem>();
    Camera* camera = nullptr;
    std::shared_ptr<const Mesh> cube = Mesh::Share(Mesh::Box());
    std::shared_ptr<Material> opaque = std::make_shared<Material>();
    // The alpha of 0.5 is what sends this material to the transparent list.
    std::shared_ptr<Material> glass = std::make_shared<Material>(glm::vec4(1, 1, 1, 0.5f));
};

TEST_F(RenderSystemTest, CullingMaskBitDecidesWhetherALayerIsDrawn) {
    Add("table", {0, 0, 5});
    Add("sphere", {0, 1, 5}, nullptr, 1);
    EXPECT_EQ(View().opaque.size(), 2u);

    // Clears bit 1, the layer of the sphere, and leaves the others set, so the table on layer 0
    // stays.
    camera->cullingMask &= ~(1u << 1);
    EXPECT_EQ(View().opaque.size(), 1u);
    // An object hidden by the mask counts as culled.
    EXPECT_EQ(render.LastStats().culled, 1);

    camera->cullingMask |= 1u << 1;
    EXPECT_EQ(View().opaque.size(), 2u);
    camera->cullingMask = 0;
    EXPECT_TRUE(View().opaque.empty());
}

TEST_F(RenderSystemTest, OnlyWhatIsInFrontOfTheCameraAndEnabledIsDrawn) {
    Add("ahead", {0, 0, 5});
    Add("behind", {0, 0, -5});
    // At a depth of 5, an offset of 500 is far outside the field of view.
    Add("far off to the side", {500, 0, 5});
    MeshRenderer& off = Add("disabled", {0, 0, 6});
    off.SetEnabled(false);
    Add("inactive", {0, 0, 7}).gameObject().SetActive(false);
    Add("destroyed", {0, 0, 8});
    engine.scenes().Destroy(*scene.FindObject("destroyed"));
    engine.Step(0.0f);
    std::vector<MeshRenderer*> all = scene.FindObjectsOfType<MeshRenderer>(true);
    EXPECT_EQ(Names(View().opaque, all), std::vector<std::string>{"ahead"});
    // These are the one behind and the one off to the side. The disabled, inactive and destroyed
    // ones are left out before culling and are not counted.
    EXPECT_EQ(render.LastStats().culled, 2);
}

TEST_F(RenderSystemTest, OpaqueDrawsGoNearToFarAndTransparentOnesFarToNear) {
    // Added as middle, near, far, so neither the order of creation nor its reverse can pass for a
    // sorted list. The transparent ones stand at x = 1 so that Names can tell them from the opaque
    // ones at the same depth.
    std::vector<MeshRenderer*> r = {
        &Add("o-mid", {0, 0, 6}),         &Add("o-near", {0, 0, 3}),
        &Add("o-far", {0, 0, 12}),        &Add("t-mid", {1, 0, 6}, glass),
        &Add("t-near", {1, 0, 3}, glass), &Add("t-far", {1, 0, 12}, glass),
    };
    const CameraView& v = View();
    EXPECT_EQ(Names(v.opaque, r), (std::vector<std::string>{"o-near", "o-mid", "o-far"}));
    EXPECT_EQ(Names(v.transparent, r), (std::vector<std::string>{"t-far", "t-mid", "t-near"}));

    // A particle system sorts among the transparent meshes by its bounds.
    GameObject& fx = scene.CreateObject("fx");
    // A depth of 9 lies between the far mesh at 12 and the middle one at 6, which makes this the
    // second item drawn.
    fx.transform().SetLocalPosition({1, 0, 9});
    auto& particles = fx.AddComponent<ParticleSystem>();
    // Without speed the particles stay near the emitter, and so do the bounds used for sorting.
    particles.startSpeed = 0.0f;
    particles.burstCount = 3;
    particles.Play();
    const CameraView& w = View();
    ASSERT_EQ(w.transparent.size(), 4u);
    EXPECT_EQ(w.transparent[1].particles, &particles);
    // The counter holds single particles, while the whole system took just one draw item.
    EXPECT_EQ(render.LastStats().particles, 3);
}

TEST_F(RenderSystemTest, EachRendererFadesItsOwnMaterialInstance) {
    MeshRenderer& a = Add("a", {0, 0, 5});
    MeshRenderer& b = Add("b", {1, 0, 5});
    a.material().SetAlpha(0.3f);
    EXPECT_EQ(opaque->color().a, 1.0f);  // the shared one is untouched
    EXPECT_EQ(b.DrawnMaterial(), opaque.get());
    // Merely asking for material() gives b a copy too, still at full alpha, which is why the two
    // drawn materials differ below.
    EXPECT_EQ(b.material().color().a, 1.0f);
    EXPECT_NE(b.DrawnMaterial(), a.DrawnMaterial());

    const CameraView& v = View();
    // The copy moved to the transparent list through its alpha alone; its transparent flag was not
    // set here.
    ASSERT_EQ(v.transparent.size(), 1u);
    EXPECT_EQ(v.transparent[0].material, a.DrawnMaterial());
    EXPECT_EQ(v.opaque.size(), 1u);

    // Edits to the shared material still reach renderers without their own copy.
    MeshRenderer& c = Add("c", {2, 0, 5});
    // The edit is made after c was added and without touching c, so it can arrive only through the
    // shared pointer.
    opaque->SetColor({0, 1, 0, 1});
    EXPECT_EQ(c.DrawnMaterial()->color(), glm::vec4(0, 1, 0, 1));
    // A new shared material replaces the own copy.
    a.SetSharedMaterial(glass);
    EXPECT_FALSE(a.HasOwnMaterial());
    EXPECT_EQ(a.DrawnMaterial(), glass.get());
}

TEST_F(RenderSystemTest, HeadlessFramesCarryUiAndLightButDrawNothing) {
    EXPECT_TRUE(render.backend().IsHeadless());
    Image none;
    EXPECT_FALSE(render.backend().ReadPixels(none));

    ui::UiDrawList list;
    // Two empty batches are enough, since only their number is checked.
    list.batches.resize(2);
    render.SubmitUi(list);
    engine.Step(0.0f);
    EXPECT_EQ(render.LastStats().uiBatches, 2);
    engine.Step(0.0f);  // submissions last one frame
    EXPECT_EQ(render.LastStats().uiBatches, 0);

    EXPECT_FALSE(render.LastFrame().light.enabled);
    GameObject& sun = scene.CreateObject("sun");
    // A pitch of 90 degrees turns the forward axis from +z to straight down, hence the direction
    // of -1 in y.
    sun.transform().SetLocalEulerAngles({90, 0, 0});
    sun.AddComponent<Light>().intensity = 0.5f;
    Add("table", {0, -1, 5});
    MeshRenderer& cup = Add("cup", {0, 0, 5});
    engine.Step(0.0f);
    const LightView& light = render.LastFrame().light;
    EXPECT_TRUE(light.enabled);
    EXPECT_NEAR(light.direction.y, -1.0f, 1e-5f);
    // The light's colour arrives multiplied by its intensity: white at 0.5 gives 0.5.
    EXPECT_NEAR(light.color.r, 0.5f, 1e-5f);
    ASSERT_TRUE(light.shadows);
    ASSERT_EQ(render.LastFrame().shadowCasters.size(), 2u);
    // The shadow map covers every caster.
    for (const DrawItem& c : render.LastFrame().shadowCasters) {
        // Projects the centre of each caster into the shadow map. After the division by w,
        // whatever the map covers lies between -1 and 1 on each axis.
        const glm::vec4 p = light.shadowViewProjection * c.model * glm::vec4(0, 0, 0, 1);
        EXPECT_LE(glm::abs(p.x / p.w), 1.0f);
        EXPECT_LE(glm::abs(p.y / p.w), 1.0f);
        EXPECT_LE(glm::abs(p.z / p.w), 1.0f);
    }
    // A cup fading out stops casting halfway.
    cup.material().SetAlpha(0.6f);
    engine.Step(0.0f);
    EXPECT_EQ(render.LastFrame().shadowCasters.size(), 2u);
    cup.material().SetAlpha(0.4f);
    engine.Step(0.0f);
    EXPECT_EQ(render.LastFrame().shadowCasters.size(), 1u);
}

// Lit from above and a little aside: a floor, a table standing on it and a cup on the table.
class ShadowTest : public RenderSystemTest {
  protected:
    // The base fixture is complete by now, so its scene, cube and Add can be used. The floor lies
    // at y = -1, the table fills -1 to 0 and the cup 0 to 1, so they touch without overlapping.
    ShadowTest() {
        sun.transform().SetLocalEulerAngles({70, 20, 0});
        sunLight = &sun.AddComponent<Light>();
        GameObject& f = scene.CreateObject("floor");
        f.transform().SetLocalPosition({0, -1, 8});
        floor = &f.AddComponent<MeshRenderer>(Mesh::Share(Mesh::Plane(200, 200)), opaque);
        table = &Add("table", {0, -0.5f, 8});
        cup = &Add("cup", {0, 0.5f, 8});
    }
    // Steps one frame and returns the shadow passes it took: 1 when the map was drawn again, 0
    // when the last one was reused.
    int Passes() {
        engine.Step(1.0f / 60.0f);
        return render.LastStats().shadowPasses;
    }

    GameObject& sun = scene.CreateObject("sun");
    Light* sunLight = nullptr;
    MeshRenderer* floor = nullptr;
    MeshRenderer* table = nullptr;
    MeshRenderer* cup = nullptr;
};

TEST_F(ShadowTest, TheMapIsDrawnAgainOnlyWhenACasterOrTheLightChanges) {
    EXPECT_EQ(Passes(), 1);
    EXPECT_EQ(Passes(), 0);
    EXPECT_EQ(Passes(), 0);

    cup->transform().SetLocalPosition({0.2f, 0.5f, 8});
    EXPECT_EQ(Passes(), 1);
    EXPECT_EQ(Passes(), 0);
    sun.transform().SetLocalEulerAngles({60, 20, 0});
    EXPECT_EQ(Passes(), 1);
    EXPECT_EQ(Passes(), 0);
    // Losing a caster has to redraw the map as well, or the shadow of the cup would stay behind.
    cup->material().SetAlpha(0.4f);  // no longer casts
    EXPECT_EQ(Passes(), 1);
    EXPECT_EQ(Passes(), 0);

    // A new backend has no map; nor is the last one kept over a frame without shadows.
    render.SetBackend(nullptr);
    // Nothing in the scene moved, so the change of backend alone causes this pass.
    EXPECT_EQ(Passes(), 1);
    EXPECT_EQ(Passes(), 0);
    sunLight->shadows = false;
    EXPECT_EQ(Passes(), 0);
    EXPECT_FALSE(render.LastFrame().light.shadows);
    sunLight->shadows = true;
    // Casters and light stand as they did before the switch, yet the map must be drawn anew.
    EXPECT_EQ(Passes(), 1);
    EXPECT_TRUE(render.LastFrame().light.redrawShadowMap);
    EXPECT_EQ(Passes(), 0);
    EXPECT_FALSE(render.LastFrame().light.redrawShadowMap);
}

TEST_F(ShadowTest, TheMapIsFittedToWhereShadowsFallAndLeavesOutTheFloorUnderThem) {
    engine.Step(1.0f / 60.0f);
    const LightView& light = render.LastFrame().light;
    ASSERT_TRUE(light.shadows);
    // The floor receives shadows but is left out as a caster. Fitting the map to its 200 x 200
    // units would leave few texels for the table and cup.
    EXPECT_EQ(Names(render.LastFrame().shadowCasters, {floor, table, cup}),
              (std::vector<std::string>{"table", "cup"}));
    // Tells whether a world point falls inside the shadow map, by projecting it and testing each
    // axis against -1 to 1.
    auto inMap = [&](glm::vec3 p) {
        const glm::vec4 c = light.shadowViewProjection * glm::vec4(p, 1.0f);
        return glm::all(glm::lessThanEqual(glm::abs(glm::vec3(c) / c.w), glm::vec3(1.0f)));
    };
    // Every corner of the casters, and the floor around the table's foot, where their shadows fall.
    for (float x : {-0.5f, 0.5f})
        for (float y : {-1.0f, 1.0f})
            for (float z : {7.5f, 8.5f}) EXPECT_TRUE(inMap({x, y, z})) << x << " " << y << " " << z;
    // The top of the cup is 2 above the floor, and light falling at 70 degrees carries its shadow
    // 2 / tan 70, about 0.73, sideways. Turned by 20 degrees, that is about 0.68 in z, so the
    // shadow reaches from the edge at 8.5 to about 9.18 and covers this point.
    EXPECT_TRUE(inMap({0.5f, -1.0f, 9.0f}));
    // The floor a few steps away gets no texels.
    EXPECT_FALSE(inMap({4.0f, -1.0f, 8.0f}));
    EXPECT_FALSE(inMap({0.0f, -1.0f, 12.0f}));

    // Nothing to shade: no shadows at all.
    table->castShadows = false;
    // Only the floor is left now, and it alone gives no reason to draw a map.
    cup->castShadows = false;
    engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(render.LastFrame().light.shadows);
}

TEST(ShadowFitTest, ACasterMovingWithinOneStepLeavesTheFitWhereItWas) {
    // A ball rolling a little must not slide the map under the still shadows.
    const Bounds floor{{-10.0f, -1.0f, -10.0f}, {10.0f, -0.9f, 10.0f}};
    auto fitWithBallAt = [&](float x) {
        // A new fit for each call, so equal results come from the rounding of the fit and not from
        // anything remembered.
        ShadowFit fit;
        // The floor only receives shadows, while the ball both casts and receives them.
        fit.Add(floor, false, true);
        fit.Add(Bounds{{x, 0.0f, 0.1f}, {x + 0.3f, 0.3f, 0.4f}}, true, true);
        glm::mat4 viewProjection{1.0f};
        EXPECT_TRUE(fit.Fit(glm::normalize(glm::vec3(0.3f, -1.0f, 0.2f)), viewProjection));
        return viewProjection;
    };
    // The matrices are compared exactly. A move of 0.0001 must give the very same fit, while a
    // move of 1 must change it.
    EXPECT_EQ(fitWithBallAt(0.1f), fitWithBallAt(0.1001f));
    EXPECT_NE(fitWithBallAt(0.1f), fitWithBallAt(1.1f)) << "a real move refits";
}

TEST_F(RenderSystemTest, MainCameraPrefersTheTagAndCamerasDrawByDepth) {
    GameObject& o = scene.CreateObject("Overlay Camera");
    auto& overlay = o.AddComponent<Camera>();
    // Below the depth of the main camera, so the overlay is drawn first although it was created
    // second.
    overlay.depth = -1.0f;
    overlay.clearFlags = CameraClearFlags::Depth;
    EXPECT_EQ(Camera::Main(engine), camera);
    View();
    ASSERT_EQ(render.LastFrame().cameras.size(), 2u);
    // The clear flags tell the two apart: the main camera uses SolidColor.
    EXPECT_EQ(render.LastFrame().cameras[0].clearFlags, CameraClearFlags::Depth);

    camera->SetEnabled(false);
    // Without an enabled camera that has the tag, another enabled one is used; with none enabled
    // the result is null.
    EXPECT_EQ(Camera::Main(engine), &overlay);
    overlay.SetEnabled(false);
    EXPECT_EQ(Camera::Main(engine), nullptr);
}

TEST_F(RenderSystemTest, ScreenPointsFollowTheLeftHandedWorld) {
    // Puts the centre of the screen at (270, 480), which the checks below compare against.
    render.SetScreenSize({540, 960});
    camera->transform().SetLocalPosition({0, 0, 0});
    // +x is right, +y is up (screen y grows downward), +z is in front.
    const glm::vec3 right = camera->WorldToScreenPoint({1, 0, 5});
    const glm::vec3 up = camera->WorldToScreenPoint({0, 1, 5});
    const glm::vec3 centre = camera->WorldToScreenPoint({0, 0, 5});
    EXPECT_GT(right.x, 270.0f);
    EXPECT_LT(up.y, 480.0f);
    EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
    // The z of a screen point is the distance in front of the camera, so it turns negative for
    // points behind it.
    EXPECT_NEAR(centre.z, 5.0f, 1e-4f);
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, -5}).z, 0.0f);

    // A turned camera: looking along +x, world +z is on its left.
    camera->transform().SetLocalEulerAngles({0, 90, 0});
    // The point is 5 ahead and 1 towards +z, so it must land left of the centre at 270.
    EXPECT_LT(camera->WorldToScreenPoint({5, 0, 1}).x, 270.0f);

    // Screen points and rays agree.
    const glm::vec2 pixel(100.0f, 700.0f);
    const Ray ray = camera->ScreenPointToRay(pixel);
    // Each point of the ray in front of the camera projects to the same pixel, so the distance of
    // 7 is arbitrary. The camera is still turned here, which puts its rotation to the test as
    // well.
    const glm::vec3 back = camera->WorldToScreenPoint(ray.GetPoint(7.0f));
    EXPECT_NEAR(back.x, pixel.x, 0.01f);
    EXPECT_NEAR(back.y, pixel.y, 0.01f);
    // Unit length makes the argument of GetPoint a distance in world units.
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
}

}  // namespace
