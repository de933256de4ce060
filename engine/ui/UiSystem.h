#pragma once
// The UI's frame: lays out every enabled canvas for the window size, routes
// the pointer stream, and builds the draw list the renderer reads.
//
//   Canvas& canvas = ui::CreateCanvas(scene, "Ui");               // 540 x 960 reference
//   RectTransform& panel = ui::CreateUiObject(canvas.rectTransform(), "Panel");
//   panel.SetAnchors({0, 0}, {1, 1});                           // stretch over the canvas
//   panel.SetSizeDelta({0, 0});                                 // ... with no margin
//   panel.gameObject().AddComponent<ui::Image>().color = {0, 0, 0, 0.5f};
//   RectTransform& play = ui::CreateUiObject(panel, "Play");
//   play.gameObject().AddComponent<ui::Image>();
//   play.gameObject().AddComponent<ui::Button>().onClick.Subscribe([] { ... });
//   engine.Get<ui::UiSystem>().Tap("Play");                      // clicks it
//
// Pointers: the UI hit-tests first, front to back (later canvases, later
// siblings and children before their parents); the first raycast-target
// graphic hit takes the pointer, and it goes to the nearest object at or
// above it with a handler for the event, so a panel blocks what is behind it
// even without handlers. A press stays with what took it until release; a
// drag that begins where no UI was hit goes to the drag handlers of non-UI
// components (objects without a RectTransform) in every loaded scene.
// A click needs the release over the same object; a drag taken by another
// object (a scroll view around a button) cancels it. A Tap event right after
// an Up of the same pointer summarises that gesture and is ignored; a Tap on
// its own acts as a press and release.
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/platform/PointerEvent.h"
#include "engine/ui/TextRenderer.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiMesh.h"

namespace engine {
class Engine;
class GameObject;
class Component;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;
class RectTransform;

class UiSystem final : public System {
public:
    static constexpr int kOrder = 800;
    static constexpr int kScriptPointerId = -100;  // pointer of Tap and Drag
    static constexpr int64_t kTextCacheFrames = 300;

    explicit UiSystem(Engine& engine);
    ~UiSystem() override;

    // Window size in pixels; 540 x 960 until the platform reports one.
    glm::vec2 ScreenSize() const { return screen_; }
    void SetScreenSize(glm::vec2 size);
    // Draws now the pictures of every label under `root` that has text, shown or
    // not, at its canvas's scale for the current screen: a window built hidden
    // then opens without drawing its fixed texts in that frame.
    void PrepareText(GameObject& root);

    // One event of the pointer stream (window pixels, y down).
    void Dispatch(const PointerEvent& event);
    // Taps the first active object of that name at the centre of its
    // rectangle, through the usual routing (so a covered or switched-off
    // button is not clicked). False, logged, when there is no such object.
    bool Tap(std::string_view name);
    void TapAt(glm::vec2 screen);
    // A press at `from`, a drag in `steps` moves to `to`, and a release.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 4);
    // The first active object of that name in the loaded scenes, or nullptr.
    GameObject* Find(std::string_view name) const;

    // Lays out every enabled canvas; Dispatch and the frame call it.
    void Layout();
    // The front raycast target under a window point as of the last Layout.
    GameObject* HitTest(glm::vec2 screen) const;
    // Builds the draw list from the last Layout.
    const UiDrawList& BuildDrawList();
    // The list the renderer draws: rebuilt each frame after the components'
    // LateUpdate; the pictures it points to live until the next rebuild.
    const UiDrawList& DrawList() const { return drawList_; }

    TextRenderer& Text() { return text_; }

    void LateUpdate() override;
    void EndFrame() override;

private:
    friend class Canvas;
    struct Node {
        Ref<Graphic> graphic;
        Ref<RectTransform> rect;
        float alpha = 1.0f;
        float pixelScale = 1.0f;
        int clip = -1;  // index into clips_, or -1
        bool raycast = false;
        // Screen, y down: bottom-left, top-left, top-right, bottom-right.
        glm::vec2 corners[4] = {};
    };
    struct Visit {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocks = true;
        int clip = -1;
        float pixelScale = 1.0f;
    };
    struct Pointer {
        bool down = false;
        bool dragging = false;
        bool eligibleForClick = false;
        bool awaitingTap = false;
        bool dragToScene = false;
        bool overUi = false;    // the press hit a raycast target
        Ref<GameObject> hit;    // the raycast target under the press
        Ref<GameObject> press;  // the object whose handlers took the press
        Ref<GameObject> drag;   // the UI object whose handlers took the drag
        std::vector<Ref<Component>> sceneReceivers;
    };

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void VisitObject(GameObject& object, RectTransform* parent, Visit state);
    glm::vec4 ScreenBounds(const RectTransform& rect) const;
    void AppendMesh(const Node& node, const UiMesh& mesh);

    void OnDown(Pointer& p, const PointerEvent& e);
    void OnBeginDrag(Pointer& p, const PointerEvent& e);
    void OnDrag(Pointer& p, const PointerEvent& e);
    void OnEndDrag(Pointer& p, const PointerEvent& e);
    void OnUp(Pointer& p, const PointerEvent& e);
    std::vector<Ref<Component>> SceneDragReceivers() const;

    Engine& engine_;
    glm::vec2 screen_{540.0f, 960.0f};
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Node> nodes_;
    std::vector<glm::vec4> clips_;
    std::vector<GameObject*> pendingViewports_;
    std::unordered_map<int, Pointer> pointers_;
    UiDrawList drawList_;
    std::vector<std::shared_ptr<const render::Image>> drawnImages_;
    UiMesh scratch_;
    TextRenderer text_;
};

}  // namespace engine::ui
