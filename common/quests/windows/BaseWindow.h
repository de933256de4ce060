#pragma once
// A quest window that pops in and out: Show activates Root and plays the
// animator's "Appear"; hiding plays "Disappear" and then deactivates Root.
// A missing state fails the play; Root keeps what was done before it.
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Animator.h"

namespace QuillonCommon::Quests {

class BaseWindow : public engine::Component {
public:
    static constexpr const char* kAppear = "Appear";
    static constexpr const char* kDisappear = "Disappear";

    engine::Animator* Animator = nullptr;
    engine::GameObject* Root = nullptr;

    // Both run on by themselves; their callers do not wait.
    virtual void Show();
    virtual void Hide();
    virtual engine::Task<> HideAwaitable();

private:
    engine::Task<> PlayAppear();
};

}  // namespace QuillonCommon::Quests
