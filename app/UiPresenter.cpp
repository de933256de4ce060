/*
 * Submits the UI's draw list for rendering; when the engine has no UiSystem, Render submits
 * nothing.
 */
#include "app/UiPresenter.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"

namespace app {

void UiPresenter::Render() {
    if (engine::ui::UiSystem* ui = engine_.Find<engine::ui::UiSystem>())
        engine_.Get<engine::render::RenderSystem>().SubmitUi(ui->DrawList());
}

}  // namespace app
