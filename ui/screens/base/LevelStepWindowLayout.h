#pragma once
// The look of a window of one level-flow button: a modal panel with its
// title, a line of text and the button.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/base/BaseWindowView.h"
#include "ui/style/UiStyle.h"

namespace UI::Screens::Base {

struct LevelStepWindowLayout {
    std::string root, title, text, button, caption;
    Style::ButtonKind kind = Style::ButtonKind::Primary;

    // The window's root, hidden until it is opened, with a new view of type V on it.
    template <class V>
    V& Build(engine::ui::RectTransform& parent, const Style::UiStyle& style,
             engine::ui::Button*& made) const {
        engine::ui::RectTransform& rootRect = style.WindowRoot(parent, root, true);
        auto& view = rootRect.gameObject().AddComponent<V>();
        made = &Fill(rootRect, style);
        rootRect.gameObject().SetActive(false);
        return view;
    }

private:
    engine::ui::Button& Fill(engine::ui::RectTransform& rootRect,
                             const Style::UiStyle& style) const;
};

}  // namespace UI::Screens::Base
