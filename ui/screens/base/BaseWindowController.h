#pragma once
// The controller half of every window, made by the container with its view.
// Windows that refresh their contents on each showing override ShowWindow and
// call this one first.
#include "engine/core/Object.h"
#include "ui/screens/base/BaseWindowView.h"

namespace UI::Screens::Base {

class BaseWindowController {
public:
    explicit BaseWindowController(BaseWindowView& view) : baseWindowView(view) {}
    virtual ~BaseWindowController() = default;

    virtual void ShowWindow();
    virtual void HideWindow();

protected:
    // The view lives in the scene; a handle, so a view destroyed with its
    // scene is not touched through a controller that outlives it.
    engine::Ref<BaseWindowView> baseWindowView;
};

}  // namespace UI::Screens::Base
