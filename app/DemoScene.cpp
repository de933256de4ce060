/*
 * Builds a complete scene in code and returns references to the parts a caller may want later.
 * Build sets up the camera and light first, then the render globals, the table, cups, ball and aim
 * arc, and lastly the interface. The button and the debug action both end in ToggleAimSpheres,
 * which changes the main camera's mask and leaves the spheres themselves alone. The positions
 * share one layout: the table top is at height zero, and the arc and the splash are aimed at the
 * front cup.
 */
#include "app/DemoScene.h"

#include <memory>

#include "app/UiPresenter.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "sdk/debugconsole/DebugConsole.h"

namespace app {
namespace {

using engine::GameObject;
using engine::render::Material;
using engine::render::Mesh;
using engine::render::MeshRenderer;

// The position is local to the parent, so a drink placed with its cup as parent moves with that
// cup. Mesh and material are shared pointers, and objects given the same material change together
// when it is edited.
GameObject& Solid(engine::Scene& scene, const char* name, std::shared_ptr<const Mesh> mesh,
                  std::shared_ptr<Material> material, glm::vec3 position,
                  engine::Transform* parent = nullptr) {
    GameObject& o = scene.CreateObject(name, parent);
    o.transform().SetLocalPosition(position);
    o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return o;
}

// A coloured panel at `anchor` of the canvas with a bold white caption.
engine::ui::RectTransform& Widget(engine::ui::RectTransform& canvas, const char* name,
                                  glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                                  glm::vec4 color, const char* text, float fontSize) {
    engine::ui::RectTransform& panel = engine::ui::CreateUiObject(canvas, name);
    // Anchor and pivot are the same point, so the offset is the gap between the panel's edge and
    // the matching canvas edge. The title, anchored at the top centre with offset -40, has its top
    // edge 40 units below the canvas top.
    panel.SetAnchors(anchor, anchor);
    panel.SetPivot(anchor);
    panel.SetAnchoredPosition(offset);
    panel.SetSizeDelta(size);
    panel.gameObject().AddComponent<engine::ui::Image>().color = color;
    engine::ui::RectTransform& caption = engine::ui::CreateUiObject(panel, "Text");
    // Anchors on opposite corners with no extra size make the caption exactly as large as its
    // panel, whatever size that is.
    caption.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    caption.SetSizeDelta({0.0f, 0.0f});
    auto& label = caption.gameObject().AddComponent<engine::ui::Label>();
    label.text = text;
    label.fontSize = fontSize;
    label.fontStyle = engine::ui::FontStyle::Bold;
    return panel;
}

}  // namespace

DemoScene DemoScene::Build(engine::Scene& scene) {
    engine::Engine& engine = scene.engine();
    engine.time().SetTargetFrameRate(60);
    DemoScene demo;

    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetLocalPosition({0.0f, 4.4f, -2.4f});
    cameraObject.transform().SetLocalEulerAngles({36.0f, 0.0f, 0.0f});
    auto& camera = cameraObject.AddComponent<engine::render::Camera>();
    camera.fieldOfView = 60.0f;
    demo.camera = &camera;

    GameObject& sun = scene.CreateObject("Directional Light");
    sun.transform().SetLocalEulerAngles({52.0f, -35.0f, 0.0f});
    sun.AddComponent<engine::render::Light>().intensity = 0.85f;

    auto& render = engine.Get<engine::render::RenderSystem>();
    // These values live on the render system and not on the scene's objects, so removing the
    // objects does not reset them.
    auto& globals = render.globals();
    globals.SetColor("_ShadowColor", {0.55f, 0.60f, 0.78f, 1.0f});
    globals.SetColor("_SelfShadowColor", {0.62f, 0.66f, 0.84f, 1.0f});
    globals.SetColor("_FogColor", {0.80f, 0.87f, 0.95f, 1.0f});
    globals.SetFloat("_FogStart", 0.62f);
    globals.SetFloat("_FogLength", 0.5f);
    globals.SetInt("_CustomLut", 0);
    globals.SetInt("_LutColors", 32);
    globals.EnableKeyword("SCREENSPACE_FOG");

    const auto felt = std::make_shared<Material>(kTableColor);
    const auto ground = std::make_shared<Material>(glm::vec4(0.45f, 0.36f, 0.30f, 1.0f));
    // The box is 0.2 high and centred at -0.1, which puts its top at height 0, where the cups
    // stand.
    demo.table = &Solid(scene, "Table", Mesh::Share(Mesh::Box({3.2f, 0.2f, 9.0f})), felt,
                        {0.0f, -0.1f, 3.2f});
    Solid(scene, "Floor", Mesh::Share(Mesh::Plane(40.0f, 40.0f)), ground, {0.0f, -2.5f, 3.0f});

    const auto cupMesh = Mesh::Share(Mesh::Cup(kCupRadius, kCupHeight, kCupWall));
    // The radius is 0.3 - 0.03 - 0.005 = 0.265, a hair less than the cup's inside, so the drink's
    // side does not coincide with the wall and flicker.
    const auto drinkMesh = Mesh::Share(Mesh::Cylinder(kCupRadius - kCupWall - 0.005f, 0.04f, 32));
    const auto cupMaterial = std::make_shared<Material>(kCupColor);
    const auto drinkMaterial = std::make_shared<Material>(glm::vec4(0.96f, 0.72f, 0.22f, 1.0f));
    // One cup's width plus a gap: 0.6 + 0.04 = 0.64. The middle row is shifted by half of that,
    // 0.32, and the rows are 0.55 apart, which leaves about the same gap between cups of
    // neighbouring rows.
    const float step = kCupRadius * 2.0f + 0.04f;
    const glm::vec3 rows[] = {{-step, 0, 6.4f},      {0, 0, 6.4f},         {step, 0, 6.4f},
                              {-step / 2, 0, 5.85f}, {step / 2, 0, 5.85f}, {0, 0, 5.3f}};
    int index = 0;
    for (const glm::vec3& p : rows) {
        GameObject& cup = Solid(scene, "Cup", cupMesh, cupMaterial, p);
        // Numbering follows the array, so Cup1 to Cup3 are the back row and Cup6 is the front cup.
        cup.SetName("Cup" + std::to_string(++index));
        Solid(scene, "Drink", drinkMesh, drinkMaterial, {0.0f, kCupHeight * 0.65f, 0.0f},
              &cup.transform());
        demo.cups.emplace_back(&cup);
    }

    const auto ballMesh = Mesh::Share(Mesh::Sphere(0.12f, 24, 16));
    demo.ball =
        &Solid(scene, "Ball", ballMesh, std::make_shared<Material>(kBallColor), {0.0f, 0.9f, 1.2f});

    // The arc the ball would fly, drawn only while the camera's layer-1 bit is set.
    const auto sphereMesh = Mesh::Share(Mesh::Sphere(0.05f, 12, 8));
    const auto sphereMaterial = std::make_shared<Material>(kSphereColor);
    // The start repeats the ball's position and the end lies just above the front cup's rim at
    // 0.55; move the ball or that cup and these have to follow.
    const glm::vec3 from(0.0f, 0.9f, 1.2f), to(0.0f, 0.6f, 5.3f);
    for (int i = 1; i <= 8; ++i) {
        // Dividing by 9 while i runs from 1 to 8 leaves out both ends, so no sphere sits inside
        // the ball or at the target.
        const float t = i / 9.0f;
        glm::vec3 p = glm::mix(from, to, t);
        // The term 4t(1 - t) is 0 at both ends and 1 in the middle, so the arc rises at most 1.1
        // above the straight line. For i = 4, t is 0.444, the line is at 0.767 and the lift is
        // 1.086, giving a height of about 1.85.
        p.y += 4.0f * 1.1f * t * (1.0f - t);
        GameObject& s = Solid(scene, "AimSphere", sphereMesh, sphereMaterial, p);
        // Has to match the bit that ToggleAimSpheres flips, or the button would no longer affect
        // the spheres.
        s.SetLayer(1);
        s.GetComponent<MeshRenderer>()->castShadows = false;
        demo.aimSpheres.emplace_back(&s);
    }

    GameObject& splash = scene.CreateObject("Splash");
    splash.transform().SetLocalPosition({0.0f, kCupHeight, 5.3f});
    auto& particles = splash.AddComponent<engine::render::ParticleSystem>();
    particles.looping = true;
    particles.duration = 1.2f;
    particles.burstCount = 36;
    particles.startSpeed = 2.4f;
    particles.startLifetime = 1.0f;
    particles.startSize = 0.13f;
    particles.startColor = {1.0f, 0.82f, 0.3f, 1.0f};
    particles.coneAngle = 30.0f;
    // A fixed seed makes the splash look the same from run to run.
    particles.randomSeed = 7;
    particles.playOnAwake = true;

    // The result is dropped because the request itself is what matters: the widgets created below
    // are drawn through this presenter.
    engine.Get<UiPresenter>();
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(scene, "Ui");
    demo.title = &Widget(canvas.rectTransform(), "Title", {0.5f, 1.0f}, {0.0f, -40.0f},
                         {400.0f, 90.0f}, kTitleColor, "CUP TOSS", 52.0f);
    // The title is only for show, so its panel should not catch taps.
    demo.title->gameObject().GetComponent<engine::ui::Image>()->raycastTarget = false;
    demo.button = &Widget(canvas.rectTransform(), "AimSpheresButton", {0.5f, 0.0f}, {0.0f, 40.0f},
                          {300.0f, 90.0f}, kButtonColor, "AIM SPHERES", 32.0f);
    // The handler captures the engine and not the camera, so the camera is looked up at each click
    // and a replaced one is still found.
    demo.button->gameObject().AddComponent<engine::ui::Button>().onClick.Subscribe(
        [&engine] { ToggleAimSpheres(engine); });

    auto& console = engine.Get<sdk::DebugConsole>();
    // The console belongs to the engine and can outlive this scene, so a second Build must not add
    // the action twice. The first one keeps working, since it holds nothing of the scene it was
    // added with.
    if (!console.HasAction("Demo: toggle aim spheres"))
        console.AddAction("Demo: toggle aim spheres", [&engine] { ToggleAimSpheres(engine); });
    return demo;
}

bool DemoScene::ToggleAimSpheres(engine::Engine& engine) {
    engine::render::Camera* camera = engine::render::Camera::Main(engine);
    if (!camera) return false;
    // Exclusive or changes bit 1 alone, so the other layers stay as they were and a second call
    // restores the mask.
    camera->cullingMask ^= 1u << 1;
    return true;
}

}  // namespace app
