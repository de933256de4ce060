/*
 * Binds each UI component class to a text name in the engine's registry, in one pass over a fixed
 * list. The classes come from the motion, style, screen and window folders, and nothing here
 * creates an instance.
 */
#include "ui/UiComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "ui/motion/ButtonVibro.h"
#include "ui/motion/ScreenAlphaAnimator.h"
#include "ui/motion/UIBouncer.h"
#include "ui/screens/base/BaseWindowView.h"
#include "ui/screens/game/CoinsUiSpawner.h"
#include "ui/screens/game/HudView.h"
#include "ui/screens/game/ResourceWidgetView.h"
#include "ui/style/ButtonPress.h"
#include "ui/windows/appupdate/AppUpdateWindowView.h"
#include "ui/windows/noads/NoAdsWindowView.h"

namespace UI {

// The strings are what scene data refers to, so a class can be renamed freely while its string has
// to stay. A new component used in scenes needs its own line here.
void RegisterComponents(engine::ComponentRegistry& registry) {
    registry.Register<Screens::Base::BaseWindowView>("BaseWindowView");
    registry.Register<Motion::UIBouncer>("UIBouncer");
    registry.Register<Motion::ScreenAlphaAnimator>("ScreenAlphaAnimator");
    registry.Register<Motion::ButtonVibro>("ButtonVibro");
    registry.Register<Style::ButtonPress>("ButtonPress");
    registry.Register<Windows::AppUpdateWindow::AppUpdateWindowView>("AppUpdateWindowView");
    registry.Register<Windows::NoAdsWindow::NoAdsWindowView>("NoAdsWindowView");
    registry.Register<CoinsUiSpawner>("CoinsUiSpawner");
    registry.Register<Hud::HudView>("HudView");
    registry.Register<Widget::ResourceWidget::ResourceWidgetView>("ResourceWidgetView");
}

}  // namespace UI
