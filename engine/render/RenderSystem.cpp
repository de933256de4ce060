/*
 * Gathers the registered components into one RenderFrame per Render call and passes it to the
 * backend. BuildFrame orders the cameras, and BuildCamera culls and sorts the draws for each.
 * BuildLight then has FitShadows choose the casters around the main camera, and compares them with
 * the previous shadowed frame to decide whether the shadow map must be redrawn. The frame and the
 * working lists are members, so their storage is reused; whatever a frame does not overwrite would
 * carry over from the one before.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <array>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace engine::render {
namespace {

using Planes = std::array<glm::vec4, 6>;

// The six planes of a view-projection matrix's clip volume, facing inward.
Planes FrustumPlanes(const glm::mat4& m) {
    // GLM indexes a matrix as [column][row], so each of these gathers one row across the four
    // columns.
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // A point is inside when -w <= x <= w, and likewise for y and z; each bound becomes one row
    // sum or difference. With the identity matrix the first plane is (1, 0, 0, 1), so x = -2 gives
    // -1 and lies outside. The planes are not normalised, which is enough for testing signs but
    // not for measuring distances.
    return {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
}

// A conservative test: a box is rejected only when it lies wholly behind one plane. A box near a
// corner of the view may pass while being out of sight, which costs a draw but never drops
// something visible.
bool Intersects(const Planes& planes, const Bounds& b) {
    for (const glm::vec4& p : planes) {
        const glm::vec3 n(p);
        // The corner lying furthest along the normal decides for the whole box. For the plane (1,
        // 0, 0, 1), a box with x from -3 to -2 gives -2 + 1 = -1 and is rejected; one reaching x =
        // 0 gives 1 and stays.
        const glm::vec3 farthest(n.x >= 0 ? b.max.x : b.min.x, n.y >= 0 ? b.max.y : b.min.y,
                                 n.z >= 0 ? b.max.z : b.min.z);
        if (glm::dot(n, farthest) + p.w < 0.0f) return false;
    }
    return true;
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine)
    : engine_(engine), backend_(std::make_unique<HeadlessBackend>()), defaultSky_({}, Shader::Sky) {
    defaultSky_.values().SetColor("_SkyColor", {0.36f, 0.56f, 0.86f, 1.0f});
    defaultSky_.values().SetColor("_HorizonColor", {0.80f, 0.87f, 0.95f, 1.0f});
    defaultSky_.values().SetColor("_GroundColor", {0.42f, 0.44f, 0.48f, 1.0f});
}

RenderSystem::~RenderSystem() = default;

// A null backend becomes a headless one, so Render can use backend_ without a check. Clearing the
// keys makes BuildLight ask for a fresh map at the next shadowed frame.
void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<HeadlessBackend>();
    shadowKeys_.clear();  // a new backend has no shadow map yet
}

void RenderSystem::SetScreenSize(glm::ivec2 size) {
    // Clamps each side by itself, so 0 x 600 becomes 1 x 600 and a ratio of the sides never
    // divides by zero.
    screenSize_ = glm::max(size, glm::ivec2(1));
}

void RenderSystem::SubmitUi(const ui::UiDrawList& list) {
    ui_.push_back(&list);
}

Camera* RenderSystem::MainCamera() const {
    // The first tagged camera in registration order wins, then the first registered; depth plays
    // no part. The result is null when no camera is registered.
    for (Camera* c : cameras_)
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return cameras_.empty() ? nullptr : cameras_.front();
}

void RenderSystem::Render() {
    BuildFrame();
    backend_->Draw(frame_);
    // Submitted lists need to live only until Render, so both sets of pointers are dropped here.
    // LastFrame() therefore shows no UI after Render, while the stats keep the batch count.
    ui_.clear();
    frame_.ui.clear();
}

void RenderSystem::BuildFrame() {
    stats_ = FrameStats{};
    frame_.screenSize = screenSize_;
    frame_.globals = &globals_;
    frame_.ambient = settings_.ambientLight;
    frame_.ui = ui_;

    // Sorts a copy, because MainCamera depends on the registration order of cameras_. The stable
    // sort keeps that order among equal depths: depths 1, 0, 1 draw as second, first, third.
    orderedCameras_ = cameras_;
    std::stable_sort(orderedCameras_.begin(), orderedCameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // Views left from the last frame keep their draw lists' storage, so BuildCamera has to set
    // every field anew.
    frame_.cameras.resize(orderedCameras_.size());
    for (size_t i = 0; i < orderedCameras_.size(); ++i)
        BuildCamera(*orderedCameras_[i], frame_.cameras[i]);
    BuildLight(MainCamera());

    stats_.cameras = static_cast<int>(frame_.cameras.size());
    // Draws are summed over the cameras, so a renderer seen by two of them counts twice. Particles
    // are counted once per system, even when it was culled.
    for (const CameraView& v : frame_.cameras) {
        stats_.opaqueDraws += static_cast<int>(v.opaque.size());
        stats_.transparentDraws += static_cast<int>(v.transparent.size());
    }
    for (const ParticleSystem* p : particleSystems_)
        stats_.particles += static_cast<int>(p->Particles().size());
    for (const ui::UiDrawList* list : ui_)
        stats_.uiBatches += static_cast<int>(list->batches.size());
}

void RenderSystem::BuildCamera(const Camera& camera, CameraView& view) {
    const Transform& t = camera.transform();
    view.view = camera.ViewMatrix();
    view.projection = camera.ProjectionMatrix();
    view.viewProjection = view.projection * view.view;
    view.position = t.Position();
    view.right = t.Right();
    view.up = t.Up();
    view.clearFlags = camera.clearFlags;
    view.backgroundColor = camera.backgroundColor;
    view.sky = camera.clearFlags == CameraClearFlags::Skybox
                   ? (settings_.skybox ? settings_.skybox.get() : &defaultSky_)
                   : nullptr;
    view.opaque.clear();
    view.transparent.clear();

    const Planes planes = FrustumPlanes(view.viewProjection);
    for (const MeshRenderer* r : renderers_) {
        // A renderer without a mesh is skipped before the cull test, so it does not add to the
        // culled count.
        if (!r->mesh()) continue;
        const Bounds bounds = r->WorldBounds();
        if (!camera.SeesLayer(r->gameObject().Layer()) || !Intersects(planes, bounds)) {
            ++stats_.culled;
            continue;
        }
        const Material* m = r->DrawnMaterial();
        if (!m) m = &defaultMaterial_;
        DrawItem item;
        item.mesh = r->mesh().get();
        item.material = m;
        item.model = r->transform().LocalToWorld();
        // Measured to the centre of the bounds, as a mesh's origin may lie far from its visible
        // middle.
        item.distance = glm::length(bounds.Center() - view.position);
        item.receiveShadows = r->receiveShadows;
        (m->IsTransparent() ? view.transparent : view.opaque).push_back(item);
    }
    for (const ParticleSystem* p : particleSystems_) {
        if (p->Particles().empty()) continue;
        const Bounds bounds = p->WorldBounds();
        if (!camera.SeesLayer(p->gameObject().Layer()) || !Intersects(planes, bounds)) {
            ++stats_.culled;
            continue;
        }
        // The mesh stays null and the model matrix stays identity. Particle systems join the
        // transparent list whatever their material says, so they are sorted among the transparent
        // meshes.
        DrawItem item;
        item.particles = p;
        item.material = p->material ? p->material.get() : &defaultMaterial_;
        item.distance = glm::length(bounds.Center() - view.position);
        item.receiveShadows = false;
        view.transparent.push_back(item);
    }
    // Near to far lets the depth test skip hidden pixels; blending needs far to near.
    std::stable_sort(view.opaque.begin(), view.opaque.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
    std::stable_sort(view.transparent.begin(), view.transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
}

void RenderSystem::BuildLight(const Camera* main) {
    LightView& light = frame_.light;
    frame_.shadowCasters.clear();
    const Light* source = MainLight();
    light.enabled = source != nullptr;
    light.shadows = false;
    light.redrawShadowMap = false;
    if (source) {
        // Must be set before FitShadows, which fits the shadow volume along this direction.
        light.direction = glm::normalize(source->transform().Forward());
        light.color = source->color * source->intensity;
        if (source->shadows && main) FitShadows(*main);
    }
    if (!light.shadows) {
        shadowKeys_.clear();  // whatever the map holds is stale by the next shadowed frame
        return;
    }
    // The map stays as drawn while the casters and the light stand still.
    shadowKeysNow_.clear();
    // Materials are not in the key. A caster fading below half alpha leaves the list, which
    // changes the keys anyway.
    for (const DrawItem& c : frame_.shadowCasters)
        shadowKeysNow_.push_back({c.mesh->Id(), c.mesh->version, c.model});
    // Empty keys mean no usable map exists. Otherwise a caster added, removed, moved or given a
    // new mesh version, or a changed light matrix, forces a redraw.
    light.redrawShadowMap = shadowKeys_.empty() || shadowKeysNow_ != shadowKeys_ ||
                            light.shadowViewProjection != shadowViewProjection_;
    std::swap(shadowKeys_, shadowKeysNow_);
    shadowViewProjection_ = light.shadowViewProjection;
    stats_.shadowPasses = light.redrawShadowMap ? 1 : 0;
}

void RenderSystem::FitShadows(const Camera& main) {
    // Only renderers near the main camera count, so far scenery takes no texels.
    const glm::vec3 eye = main.transform().Position();
    // A cube around the eye, not the view frustum, since something outside the picture can still
    // cast a shadow into it.
    const Bounds reach{eye - glm::vec3(settings_.shadowDistance),
                       eye + glm::vec3(settings_.shadowDistance)};
    shadowFit_.Clear();
    fitted_.clear();
    for (const MeshRenderer* r : renderers_) {
        if (!r->mesh() || !main.SeesLayer(r->gameObject().Layer())) continue;
        Bounds b = r->WorldBounds();
        // Cuts the box to the reach; if they do not overlap, min passes max on some axis. With the
        // eye at 0 and a distance of 40, a box from 50 to 60 becomes 50 to 40 and is skipped.
        b.min = glm::max(b.min, reach.min);
        b.max = glm::min(b.max, reach.max);
        if (glm::any(glm::greaterThan(b.min, b.max))) continue;
        const Material* m = r->DrawnMaterial() ? r->DrawnMaterial() : &defaultMaterial_;
        // A surface fading out stops casting halfway, rather than leaving a
        // shadow under an invisible cup.
        const bool casts = r->castShadows && m->color().a >= 0.5f;
        if (!casts && !r->receiveShadows) continue;
        // fitted_ grows in step with shadowFit_, so index i means the same renderer in both;
        // adding to one alone would pair casters with the wrong meshes.
        shadowFit_.Add(b, casts, r->receiveShadows);
        fitted_.push_back(r);
    }
    LightView& light = frame_.light;
    // Without a fit, light.shadows stays false and the caster list empty, and BuildLight forgets
    // the old keys.
    if (!shadowFit_.Fit(light.direction, light.shadowViewProjection)) return;
    for (size_t i = 0; i < fitted_.size(); ++i) {
        if (!shadowFit_.Casts(i)) continue;
        const MeshRenderer* r = fitted_[i];
        DrawItem item;
        item.mesh = r->mesh().get();
        item.material = r->DrawnMaterial() ? r->DrawnMaterial() : &defaultMaterial_;
        item.model = r->transform().LocalToWorld();
        frame_.shadowCasters.push_back(item);
    }
    light.shadows = true;
}

}  // namespace engine::render
