/*
 * Runs the pop-in and pop-out as tasks bound to the window, which Show and Hide start without
 * waiting.
 */
#include "common/quests/windows/BaseWindow.h"

#include "common/EngineExtensions.h"

namespace QuillonCommon::Quests {

namespace Ext = Common::EngineExtensions;

void BaseWindow::Show() {
    Root->SetActive(true);
    PlayAppear().BindTo(*this).Forget();
}

void BaseWindow::Hide() {
    HideAwaitable().BindTo(*this).Forget();
}

engine::Task<> BaseWindow::HideAwaitable() {
    co_await Ext::PlayAwaitable(*Animator, kDisappear);
    // Only after the animation, or the pop-out would not be seen.
    Root->SetActive(false);
}

engine::Task<> BaseWindow::PlayAppear() {
    co_await Ext::PlayAwaitable(*Animator, kAppear);
}

}  // namespace QuillonCommon::Quests
