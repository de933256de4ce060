#pragma once
// A Ui scene with one canvas and styled windows: each test window is a root
// object with a view, under the canvas, and a controller that counts its
// showings.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "ui/screens/base/BaseWindowController.h"
#include "ui/style/UiStyle.h"
#include "ui/windows/WindowsController.h"

namespace uitest {

using UI::Screens::Base::BaseWindowController;
using UI::Screens::Base::BaseWindowView;

// A controller that counts its showings, as windows that refresh on each
// showing would notice them.
class CountingController : public BaseWindowController {
public:
    using BaseWindowController::BaseWindowController;
    void ShowWindow() override {
        ++shown;
        BaseWindowController::ShowWindow();
    }
    int shown = 0;
};

class MainScreenWindowController final : public CountingController {
    using CountingController::CountingController;
};
class AppUpdateWindowController final : public CountingController {
    using CountingController::CountingController;
};
class RestartWindowController final : public CountingController {
    using CountingController::CountingController;
};
class VictoryWindowController final : public CountingController {
    using CountingController::CountingController;
};

class WindowFixture : public ::testing::Test {
protected:
    // A window root, active as scenes start them, with its view.
    BaseWindowView& AddView(std::string name, bool modal = false) {
        engine::ui::RectTransform& root = style.WindowRoot(canvas.rectTransform(), name, modal);
        roots[name] = &root.gameObject();
        return root.gameObject().AddComponent<BaseWindowView>();
    }
    template <class T>
    T& AddWindow(std::string name, bool modal = false) {
        auto controller = std::make_unique<T>(AddView(std::move(name), modal));
        T& ref = *controller;
        controllers.push_back(std::move(controller));
        return ref;
    }
    bool Shown(const std::string& name) const { return roots.at(name)->ActiveSelf(); }
    int SiblingIndex(const std::string& name) const {
        return roots.at(name)->transform().SiblingIndex();
    }

    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Ui");
    engine::ui::UiSystem& ui = engine.Get<engine::ui::UiSystem>();
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(scene, "Canvas");
    UI::Style::UiStyle style;
    UI::Windows::WindowsController::WindowsController windows;
    std::vector<std::unique_ptr<BaseWindowController>> controllers;
    std::map<std::string, engine::GameObject*> roots;
};

}  // namespace uitest
