/*
 * Turns anchors, pivot, anchored position and size delta into a size and a local Transform
 * position. Refresh lays out a rectangle before its children, because they read its new size.
 * `written_` holds the x and y last put into the Transform; a difference means something else
 * moved the object, and SyncFromTransform turns that move into a new anchored position before the
 * next layout.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void RectTransform::SetAnchorMin(glm::vec2 v) {
    anchorMin_ = v;
    Refresh();
}

void RectTransform::SetAnchorMax(glm::vec2 v) {
    anchorMax_ = v;
    Refresh();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Refresh();
}

void RectTransform::SetPivot(glm::vec2 v) {
    pivot_ = v;
    Refresh();
}

glm::vec2 RectTransform::AnchoredPosition() const {
    const glm::vec3& lp = transform().LocalPosition();
    // A move made through the Transform is reported at once, but stored only by the next sync.
    if (hasWritten_ && (lp.x != written_.x || lp.y != written_.y))
        return glm::vec2(lp) - anchorRef_;
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    SyncFromTransform();
    anchoredPosition_ = v;
    // The size is unchanged, so the children stay where they are in our units.
    if (!driven_) WriteLocal(anchorRef_ + anchoredPosition_);
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
    sizeDelta_ = v;
    Refresh();
}

void RectTransform::SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax) {
    // Must come before the new values are set: otherwise the sync inside Refresh would find a
    // pending Transform move and overwrite the position computed here.
    SyncFromTransform();
    sizeDelta_ = offsetMax - offsetMin;
    // With pivot 0.5 and offsets 10 and -10, the size delta is -20 and the position 10 - 10 = 0: a
    // stretched rectangle inset by 10 on both sides.
    anchoredPosition_ = offsetMin + sizeDelta_ * pivot_;
    Refresh();
}

RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = transform().Parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

void RectTransform::Refresh() {
    if (!driven_) ApplyLayout(ParentRect());
    // A child without a RectTransform ends the descent, so rectangles below it are not refreshed
    // from here.
    for (Transform* child : transform().Children())
        if (auto* rt = child->gameObject().GetComponent<RectTransform>()) rt->Refresh();
}

// Example on one axis: a parent of size 200 with pivot 0.5 spans -100 to 100. Anchors 0 and 1 with
// size delta -20 give size 180, and pivot 0.5 puts the reference point at 0.
void RectTransform::ApplyLayout(const RectTransform* parent) {
    SyncFromTransform();
    const glm::vec2 ps = parent ? parent->size_ : glm::vec2(0.0f);
    // Children's local coordinates start at the parent's pivot, so its lower-left corner lies at
    // minus pivot times size.
    const glm::vec2 pmin = parent ? -parent->pivot_ * ps : glm::vec2(0.0f);
    const glm::vec2 aMin = pmin + anchorMin_ * ps;
    const glm::vec2 aMax = pmin + anchorMax_ * ps;
    size_ = aMax - aMin + sizeDelta_;
    anchorRef_ = aMin + (aMax - aMin) * pivot_;
    WriteLocal(anchorRef_ + anchoredPosition_);
}

void RectTransform::SyncFromTransform() {
    // Before the first write the Transform's position is not a move to take over.
    if (!hasWritten_) return;
    const glm::vec3& lp = transform().LocalPosition();
    if (lp.x == written_.x && lp.y == written_.y) return;
    anchoredPosition_ = glm::vec2(lp) - anchorRef_;
    written_ = glm::vec2(lp);
}

void RectTransform::WriteLocal(glm::vec2 p) {
    Transform& t = transform();
    const glm::vec3& lp = t.LocalPosition();
    // Replaces x and y only; the object's own z is kept.
    if (!hasWritten_ || lp.x != p.x || lp.y != p.y) t.SetLocalPosition({p, lp.z});
    written_ = p;
    hasWritten_ = true;
}

// Takes the Transform's present position as the reference with no offset, so a sync sees no move.
// From here on Refresh skips this rectangle's own layout and goes straight to its children.
void RectTransform::SetDriven(glm::vec2 size) {
    driven_ = true;
    size_ = size;
    pivot_ = glm::vec2(0.5f);
    anchoredPosition_ = glm::vec2(0.0f);
    written_ = glm::vec2(transform().LocalPosition());
    anchorRef_ = written_;
    hasWritten_ = true;
}

std::array<glm::vec2, 4> RectTransform::WorldCorners() const {
    const Rect r = GetRect();
    const glm::mat4& m = transform().LocalToWorld();
    auto at = [&](glm::vec2 p) { return glm::vec2(m * glm::vec4(p, 0.0f, 1.0f)); };
    return {at(r.min), at({r.min.x, r.Max().y}), at(r.Max()), at({r.Max().x, r.min.y})};
}

glm::vec4 RectTransform::ScreenRect() const {
    const float height = engine().Get<UiSystem>().ScreenSize().y;
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (glm::vec2 c : WorldCorners()) {
        // Flips y for window pixels: at height 1000, a corner at y 900 lands at 100. Taking the
        // extremes of all four corners gives the enclosing box when the rectangle is rotated.
        const glm::vec2 s(c.x, height - c.y);
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return {lo, hi - lo};
}

glm::vec2 RectTransform::ScreenCenter() const {
    const glm::vec4 r = ScreenRect();
    return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
}

RectTransform& CreateUiObject(Scene& scene, std::string name, RectTransform* parent) {
    GameObject& object =
        scene.CreateObject(std::move(name), parent ? &parent->transform() : nullptr);
    auto& rt = object.AddComponent<RectTransform>();
    rt.Refresh();
    return rt;
}

RectTransform& CreateUiObject(RectTransform& parent, std::string name) {
    return CreateUiObject(parent.scene(), std::move(name), &parent);
}

RectTransform& CreateUiObject(RectTransform& parent, std::string name, glm::vec2 anchor,
                              glm::vec2 size, glm::vec2 position) {
    RectTransform& rect = CreateUiObject(parent, std::move(name));
    rect.SetAnchors(anchor, anchor);
    // Sharing one point makes `position` an inset: anchor (1, 1) with position (-10, -10) puts the
    // upper-right corner 10 units in from the parent's.
    rect.SetPivot(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

}  // namespace engine::ui
