/*
 * Lays out the canvases, turns their graphics into a draw list and routes pointer events to
 * handlers. Layout walks each root canvas and records one node per graphic, in drawing order, with
 * its inherited alpha, clip and hit area. BuildDrawList reads those nodes forwards to make
 * triangles, while HitTest reads them backwards to find the topmost graphic, so both depend on a
 * recent Layout. Dispatch keeps one gesture state per pointer and turns events into handler calls.
 * Scripted taps and drags go through the same Dispatch.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {
namespace {

// True when one enabled component implements at least one of the listed interfaces.
template <class... I>
bool HasHandler(const GameObject& o) {
    for (const auto& c : o.Components())
        if (c->IsActiveAndEnabled() && ((dynamic_cast<I*>(c.get()) != nullptr) || ...)) return true;
    return false;
}

// The nearest object at or above `from` with a handler of one of the kinds.
template <class... I>
GameObject* FindHandlerObject(GameObject* from) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->Parent())
        if (HasHandler<I...>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

// Calls every live handler of kind I among `components`, each checked again
// just before its call, since an earlier handler may switch a later one off.
template <class I, class Fn>
void SendTo(const std::vector<Ref<Component>>& components, Fn&& fn) {
    for (const Ref<Component>& ref : components) {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<I*>(c)) fn(*handler);
    }
}

// Handlers are collected before the first call, because a handler may add or remove components on
// this object. A null object receives nothing.
template <class I, class Fn>
void Send(GameObject* o, Fn&& fn) {
    if (!o) return;
    std::vector<Ref<Component>> components;
    for (const auto& c : o->Components())
        if (dynamic_cast<I*>(c.get())) components.emplace_back(c.get());
    SendTo<I>(components, fn);
}

bool InQuad(const glm::vec2 (&c)[4], glm::vec2 p) {
    // Rectangles stay parallelograms under any 2D transform: solve for the
    // point's coordinates along the two edges from the first corner.
    const glm::vec2 e1 = c[3] - c[0], e2 = c[1] - c[0], d = p - c[0];
    // With the first corner at (10,10), edges (100,0) and (0,50) and the point (60,35), det is
    // 5000 and u and v are both 0.5: the middle.
    const float det = e1.x * e2.y - e1.y * e2.x;
    // A rectangle squashed to no area cannot be hit, and this avoids dividing by zero.
    if (std::abs(det) < 1e-12f) return false;
    const float u = (d.x * e2.y - d.y * e2.x) / det;
    const float v = (e1.x * d.y - e1.y * d.x) / det;
    return u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f;
}

bool InClip(const glm::vec4& r, glm::vec2 p) {
    return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.z && p.y <= r.y + r.w;
}

// (0,0,100,100) and (80,80,100,100) give (80,80,20,20). Areas that do not meet give a size of
// zero, not a negative one.
glm::vec4 Intersect(const glm::vec4& a, const glm::vec4& b) {
    const glm::vec2 lo = glm::max(glm::vec2(a.x, a.y), glm::vec2(b.x, b.y));
    const glm::vec2 hi = glm::min(glm::vec2(a.x + a.z, a.y + a.w), glm::vec2(b.x + b.z, b.y + b.w));
    return {lo, glm::max(hi - lo, glm::vec2(0.0f))};
}

// Depth first, an object before its children; an inactive object hides its whole subtree. A match
// that always answers false turns this into a visit of all active objects.
template <class Fn>
GameObject* FirstActive(GameObject& o, Fn&& match) {
    if (!o.ActiveSelf()) return nullptr;
    if (match(o)) return &o;
    for (Transform* child : o.transform().Children())
        if (GameObject* found = FirstActive(child->gameObject(), match)) return found;
    return nullptr;
}

// The persistent scene comes last, so Find prefers an object in a loaded scene when names repeat.
std::vector<Scene*> ScenesOf(Engine& engine) {
    std::vector<Scene*> scenes = engine.scenes().LoadedScenes();
    scenes.push_back(&engine.scenes().PersistentScene());
    return scenes;
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}
UiSystem::~UiSystem() = default;

void UiSystem::SetScreenSize(glm::vec2 size) {
    screen_ = glm::max(size, glm::vec2(0.0f));
}

// Adding the same canvas twice has no effect. The order of adding decides which of two canvases
// with equal sortOrder is drawn first.
void UiSystem::AddCanvas(Canvas& canvas) {
    const Ref<Canvas> ref(canvas);
    if (std::find(canvases_.begin(), canvases_.end(), ref) == canvases_.end())
        canvases_.push_back(ref);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase(canvases_, Ref<Canvas>(canvas));
}

// Rebuilds nodes and clips from nothing. It runs each frame and again before hit tests, so input
// sees objects where they are now.
void UiSystem::Layout() {
    nodes_.clear();
    clips_.clear();
    pendingViewports_.clear();
    // Dead references must go first, since the loop below uses each canvas without a null check.
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* c = ref.Get();
        const Transform* parent = c->transform().Parent();
        // A canvas inside another is reached while visiting the outer one; as a root too, it would
        // be drawn twice.
        if (!c->IsActiveAndEnabled() ||
            (parent && parent->gameObject().GetComponentInParent<Canvas>()))
            continue;
        roots.push_back(c);
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (Canvas* c : roots) {
        c->PlaceRoot(screen_);
        Visit v;
        v.pixelScale = c->Scale();
        VisitObject(c->gameObject(), nullptr, v);
    }
}

// The upright box around the four corners, flipped to y down: on a screen 600 high, world y 500
// becomes 100. For a rotated rectangle the box is larger than the rectangle.
glm::vec4 UiSystem::ScreenBounds(const RectTransform& rect) const {
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (glm::vec2 c : rect.WorldCorners()) {
        const glm::vec2 s(c.x, screen_.y - c.y);
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return {lo, hi - lo};
}

// `state` is passed by value, so what an object changes reaches its subtree but not its siblings.
void UiSystem::VisitObject(GameObject& object, RectTransform* parent, Visit state) {
    if (!object.ActiveSelf()) return;
    RectTransform* rt = object.GetComponent<RectTransform>();
    if (!rt) return;  // not a UI object: neither it nor its subtree is drawn
    // The parent has been placed by now, which the child's layout builds on. A root canvas has no
    // parent here, as PlaceRoot has already placed it.
    if (parent) rt->ApplyLayout(parent);

    Graphic* graphic = nullptr;
    Button* button = nullptr;
    ScrollRect* scroll = nullptr;
    for (const auto& c : object.Components()) {
        if (c.get() == rt || !c->IsActiveAndEnabled()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c.get())) {
            // Only the first active graphic of an object is drawn; the same goes for its button
            // and scroll area.
            if (!graphic) graphic = g;
        } else if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) {
            // Nested groups multiply: 0.5 inside 0.5 leaves 0.25. A single group that refuses
            // input or raycasts decides for everything below it.
            state.alpha *= group->alpha;
            state.interactable = state.interactable && group->interactable;
            state.blocks = state.blocks && group->blocksRaycasts;
        } else if (auto* b = dynamic_cast<Button*>(c.get())) {
            if (!button) button = b;
        } else if (auto* s = dynamic_cast<ScrollRect*>(c.get())) {
            if (!scroll) scroll = s;
        }
    }
    // Waits until all components are read, since a group on this same object may have switched
    // interaction off.
    if (button) button->ApplyTint(state.interactable);
    if (graphic) {
        Node node;
        node.graphic = graphic;
        node.rect = rt;
        node.alpha = state.alpha;
        node.pixelScale = state.pixelScale;
        // This is the clip from above; a viewport's own clip is made further down and applies to
        // its children.
        node.clip = state.clip;
        node.raycast = graphic->raycastTarget && state.blocks;
        if (node.raycast) {
            const auto world = rt->WorldCorners();
            for (int i = 0; i < 4; ++i) node.corners[i] = {world[i].x, screen_.y - world[i].y};
        }
        // Added before the children, so they are drawn over it and found before it in hit tests.
        nodes_.push_back(node);
    }

    bool clipsChildren = false;
    if (scroll) {
        RectTransform* view = scroll->ViewRect();
        if (view == rt)
            clipsChildren = true;
        else if (view)
            pendingViewports_.push_back(&view->gameObject());
    }
    if (!clipsChildren && !pendingViewports_.empty()) {
        auto it = std::find(pendingViewports_.begin(), pendingViewports_.end(), &object);
        if (it != pendingViewports_.end()) {
            clipsChildren = true;
            pendingViewports_.erase(it);
        }
    }
    if (clipsChildren) {
        glm::vec4 bounds = ScreenBounds(*rt);
        // An inner viewport can only narrow the outer one. Nodes keep an index rather than a
        // pointer because clips_ may move as it grows.
        if (state.clip >= 0) bounds = Intersect(clips_[state.clip], bounds);
        clips_.push_back(bounds);
        state.clip = static_cast<int>(clips_.size() - 1);
    }
    for (Transform* child : object.transform().Children())
        VisitObject(child->gameObject(), rt, state);
}

// Goes from the last drawn to the first. Graphics that take no raycasts, or whose clip excludes
// the point, let it through to those beneath.
GameObject* UiSystem::HitTest(glm::vec2 screen) const {
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        if (!it->raycast) continue;
        if (it->clip >= 0 && !InClip(clips_[it->clip], screen)) continue;
        if (!InQuad(it->corners, screen)) continue;
        if (Graphic* g = it->graphic.Get()) return &g->gameObject();
    }
    return nullptr;
}

// Has the labels under `root` prepare their text ahead of drawing. The scale comes from the canvas
// and screen size, not from nodes_, so `root` need not have been laid out; with no canvas it is 1.
void UiSystem::PrepareText(GameObject& root) {
    const Canvas* canvas = root.GetComponentInParent<Canvas>(true);
    const float scale = canvas ? canvas->ScaleFor(screen_) : 1.0f;
    for (Label* label : root.GetComponentsInChildren<Label>(true))
        if (!label->text.empty()) label->Prepare(text_, scale);
}

const UiDrawList& UiSystem::BuildDrawList() {
    drawList_.Clear();
    drawnImages_.clear();
    for (const Node& node : nodes_) {
        Graphic* g = node.graphic.Get();
        RectTransform* rt = node.rect.Get();
        // An object may have been destroyed since Layout, hence the null checks. A graphic faded
        // to zero is not drawn but can still be hit.
        if (!g || !rt || node.alpha <= 0.0f) continue;
        // All nodes share one scratch mesh; AppendMesh copies its contents out before the next
        // node reuses it.
        g->Populate({rt->GetRect(), node.pixelScale, &text_}, scratch_);
        if (!scratch_.Empty()) AppendMesh(node, scratch_);
    }
    return drawList_;
}

void UiSystem::AppendMesh(const Node& node, const UiMesh& mesh) {
    const Graphic& g = *node.graphic.Get();
    const glm::mat4& m = node.rect.Get()->transform().LocalToWorld();
    const glm::vec4 tint = g.Tint();
    auto& vertices = drawList_.vertices;
    const auto base = static_cast<uint32_t>(vertices.size());
    for (const UiVertex& v : mesh.vertices) {
        const glm::vec4 w = m * glm::vec4(v.position, 0.0f, 1.0f);
        UiVertex out{{w.x, screen_.y - w.y}, v.uv, v.color * tint};
        // Group alpha scales only the alpha channel because vertex colours are not premultiplied.
        out.color.a *= node.alpha;
        vertices.push_back(out);
    }
    if (mesh.snapToPixels) {
        // A first vertex at (10.3, 20.6) moves to (10, 21), and the rest shift by the same (-0.3,
        // 0.4), which keeps the spacing between glyphs.
        const glm::vec2 first = vertices[base].position;
        const glm::vec2 offset = glm::round(first) - first;
        for (size_t i = base; i < vertices.size(); ++i) vertices[i].position += offset;
    }

    auto& indices = drawList_.indices;
    const auto firstIndex = static_cast<uint32_t>(indices.size());
    // Mesh indices count from 0; with 8 vertices already in the list, index 2 becomes 10.
    for (uint32_t i : mesh.indices) indices.push_back(base + i);
    const bool clipped = node.clip >= 0;
    const glm::vec4 clip = clipped ? clips_[node.clip] : glm::vec4(0.0f);
    auto& batches = drawList_.batches;
    // Only the last batch can be extended, since joining an earlier one would change the drawing
    // order. Clips are compared by rectangle, so two viewports with equal bounds can share a
    // batch.
    if (!batches.empty() && batches.back().image == mesh.image &&
        batches.back().clipped == clipped && batches.back().clipRect == clip) {
        batches.back().indexCount += static_cast<uint32_t>(mesh.indices.size());
    } else {
        batches.push_back(
            {mesh.image, firstIndex, static_cast<uint32_t>(mesh.indices.size()), clipped, clip});
    }
    // Batches hold bare image pointers, so the owners are kept here until the next BuildDrawList.
    if (mesh.keepAlive && (drawnImages_.empty() || drawnImages_.back() != mesh.keepAlive))
        drawnImages_.push_back(mesh.keepAlive);
}

void UiSystem::LateUpdate() {
    // Layout comes first because the draw list is built from its nodes.
    Layout();
    BuildDrawList();
}

void UiSystem::EndFrame() {
    // Advances the frame count that Trim measures age by, and renews the time allowed for new
    // text.
    text_.NextFrame();
    text_.Trim(kTextCacheFrames);
}

// --- Pointer routing -------------------------------------------------------

void UiSystem::Dispatch(const PointerEvent& e) {
    Pointer& p = pointers_[e.pointerId];
    if (e.type == PointerEventType::Tap) {
        // The press and release of this tap were already seen, or the release is still to come, so
        // acting here would click twice. A tap on its own is played as a press and a release.
        if (p.awaitingTap || p.down) {
            p.awaitingTap = false;
            return;
        }
        PointerEvent press = e;
        press.type = PointerEventType::Down;
        press.pressPosition = e.position;
        OnDown(p, press);
        press.type = PointerEventType::Up;
        OnUp(p, press);
        // OnUp has just set this; left on, it would swallow the next lone tap.
        p.awaitingTap = false;
        return;
    }
    p.awaitingTap = false;
    switch (e.type) {
        case PointerEventType::Down:
            OnDown(p, e);
            break;
        case PointerEventType::BeginDrag:
            OnBeginDrag(p, e);
            break;
        case PointerEventType::Drag:
            OnDrag(p, e);
            break;
        case PointerEventType::EndDrag:
            OnEndDrag(p, e);
            break;
        case PointerEventType::Up:
            OnUp(p, e);
            break;
        case PointerEventType::Tap:
            break;
    }
}

void UiSystem::OnDown(Pointer& p, const PointerEvent& e) {
    if (p.down) {
        // A press without its release: close the old gesture without a click.
        if (p.dragging) OnEndDrag(p, e);
        Send<IPointerUpHandler>(p.press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    }
    // Nothing of the previous gesture may carry over, even when the new press hits no UI.
    p = Pointer{};
    p.down = true;
    Layout();
    GameObject* hit = HitTest(e.position);
    if (!hit) return;
    // Set even if nothing handles the press, so that a drag starting on plain UI does not reach
    // the scene behind it.
    p.overUi = true;
    p.hit = hit;
    // The press goes to the nearest ancestor that handles it: hitting a label inside a button
    // presses the button.
    GameObject* press = FindHandlerObject<IPointerDownHandler, IPointerClickHandler>(hit);
    p.press = press;
    p.eligibleForClick = press != nullptr;
    Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void UiSystem::OnBeginDrag(Pointer& p, const PointerEvent& e) {
    if (!p.down) {
        PointerEvent press = e;
        press.type = PointerEventType::Down;
        // If no press was seen, one is made up at the point where the gesture began, so the drag
        // belongs to what was under the pointer then.
        press.position = e.pressPosition;
        press.delta = glm::vec2(0.0f);
        OnDown(p, press);
    }
    if (p.dragging) return;
    p.dragging = true;
    if (!p.overUi) {
        p.dragToScene = true;
        // The receivers are fixed for the whole gesture, so the begin, drag and end events go to
        // the same components.
        p.sceneReceivers = SceneDragReceivers();
        SendTo<IBeginDragHandler>(p.sceneReceivers,
                                  [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        return;
    }
    GameObject* target =
        FindHandlerObject<IBeginDragHandler, IDragHandler, IEndDragHandler>(p.hit.Get());
    if (!target) return;  // over UI that does not drag: the UI keeps it
    p.drag = target;
    // Dragging a list by a button inside it releases the button and cancels its click. When the
    // pressed object is also the drag target, it stays pressed and may still be clicked.
    if (GameObject* press = p.press.Get(); press && press != target) {
        Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        p.press = nullptr;
        p.eligibleForClick = false;
    }
    Send<IBeginDragHandler>(target, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
}

void UiSystem::OnDrag(Pointer& p, const PointerEvent& e) {
    if (!p.dragging) return;
    auto send = [&](IDragHandler& h) { h.OnDrag(e); };
    if (p.dragToScene)
        SendTo<IDragHandler>(p.sceneReceivers, send);
    else
        Send<IDragHandler>(p.drag.Get(), send);
}

void UiSystem::OnEndDrag(Pointer& p, const PointerEvent& e) {
    if (!p.dragging) return;
    // Cleared before the handlers run, so an end event sent from within one is ignored.
    p.dragging = false;
    auto send = [&](IEndDragHandler& h) { h.OnEndDrag(e); };
    if (p.dragToScene)
        SendTo<IEndDragHandler>(p.sceneReceivers, send);
    else
        Send<IEndDragHandler>(p.drag.Get(), send);
    p.sceneReceivers.clear();
    p.drag = nullptr;
    p.dragToScene = false;
}

void UiSystem::OnUp(Pointer& p, const PointerEvent& e) {
    if (!p.down) return;
    // A release without an end of drag still tells the drag handlers that it is over.
    if (p.dragging) {
        PointerEvent end = e;
        end.type = PointerEventType::EndDrag;
        OnEndDrag(p, end);
    }
    // Read out before the state is reset. The reset precedes the handlers, so they find the
    // pointer already up.
    GameObject* press = p.press.Get();
    const bool eligible = p.eligibleForClick;
    p = Pointer{};
    p.awaitingTap = true;
    if (!press) return;
    Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    if (!eligible) return;
    // The release handlers may have moved or hidden things, so the click is judged on a fresh
    // layout.
    Layout();
    GameObject* over = HitTest(e.position);
    // No click follows when the pointer has left the pressed object or something else now covers
    // it. Another child of that object still counts, as the search climbs to the same handler.
    if (over && FindHandlerObject<IPointerClickHandler>(over) == press)
        Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
}

std::vector<Ref<Component>> UiSystem::SceneDragReceivers() const {
    std::vector<Ref<Component>> out;
    for (Scene* scene : ScenesOf(engine_))
        for (GameObject* root : scene->RootObjects())
            FirstActive(*root, [&](GameObject& o) {
                // UI objects are left out here because they get drags through hit testing; their
                // children are still visited.
                if (o.GetComponent<RectTransform>()) return false;
                for (const auto& c : o.Components())
                    if (c->IsActiveAndEnabled() && (dynamic_cast<IBeginDragHandler*>(c.get()) ||
                                                    dynamic_cast<IDragHandler*>(c.get()) ||
                                                    dynamic_cast<IEndDragHandler*>(c.get())))
                        out.emplace_back(c.get());
                return false;  // visit every object
            });
    return out;
}

// --- Scripted input ----------------------------------------------------------

GameObject* UiSystem::Find(std::string_view name) const {
    for (Scene* scene : ScenesOf(engine_))
        for (GameObject* root : scene->RootObjects())
            if (GameObject* found =
                    FirstActive(*root, [&](GameObject& o) { return o.Name() == name; }))
                return found;
    return nullptr;
}

// True means the tap was sent, not that the object got it: the tap goes through hit testing, so a
// graphic on top receives it instead.
bool UiSystem::Tap(std::string_view name) {
    GameObject* object = Find(name);
    if (!object) {
        Log::Error("Cannot tap {}: no active object has that name", name);
        return false;
    }
    auto* rect = object->GetComponent<RectTransform>();
    if (!rect) {
        Log::Error("Cannot tap {}: it is not a UI object", name);
        return false;
    }
    // Brings the rectangle up to date, so the centre is where the object is now.
    Layout();
    TapAt(rect->ScreenCenter());
    return true;
}

// A press and a release are enough, since OnUp sends the click itself.
void UiSystem::TapAt(glm::vec2 screen) {
    PointerEvent e;
    e.pointerId = kScriptPointerId;
    e.position = e.pressPosition = screen;
    e.type = PointerEventType::Down;
    Dispatch(e);
    e.type = PointerEventType::Up;
    Dispatch(e);
}

void UiSystem::Drag(glm::vec2 from, glm::vec2 to, int steps) {
    steps = std::max(steps, 1);
    PointerEvent e;
    e.pointerId = kScriptPointerId;
    e.position = e.pressPosition = from;
    e.type = PointerEventType::Down;
    Dispatch(e);
    e.type = PointerEventType::BeginDrag;
    Dispatch(e);
    e.type = PointerEventType::Drag;
    for (int i = 1; i <= steps; ++i) {
        // Each point is worked out from the start, so rounding does not build up. From x 0 to 100
        // in 4 steps it visits 25, 50, 75 and 100, with a delta of 25 each.
        const glm::vec2 next = from + (to - from) * (static_cast<float>(i) / steps);
        e.delta = next - e.position;
        e.position = next;
        Dispatch(e);
    }
    // The pointer does not move between the last step and the release, so no motion is reported
    // twice.
    e.delta = glm::vec2(0.0f);
    e.type = PointerEventType::EndDrag;
    Dispatch(e);
    e.type = PointerEventType::Up;
    Dispatch(e);
}

}  // namespace engine::ui
