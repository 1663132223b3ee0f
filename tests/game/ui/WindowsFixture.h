/*
 * Shared setup for the window tests: a world, a container with the window factory and queue bound,
 * test window classes and a few helpers. The constructor points the global resource root at the
 * test templates and clears the static caches; the destructor undoes this so that nothing leaks
 * into other tests. A test usually makes a scene root, opens windows through factory or queue,
 * advances time with Wait() and compares OpenNames().
 */
#pragma once

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/input/InputSignals.h"
#include "game/ui/windows/QueuedWindowFactory.h"
#include "game/ui/windows/UIFactory.h"
#include "game/ui/windows/WindowFrameworkBindings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace windowstest {

using namespace engine;
using namespace game;

class TestWindow : public Window {
public:
    int openedCalls = 0;
    void OnWindowOpened() override { ++openedCalls; }
};
// Adds nothing of its own; it exists so that closing by TestWindow has a subclass to match.
class TestSubWindow : public TestWindow {};
class NoSuchWindow : public Window {};
class TestModal : public InputBlockingWindow {
public:
    template <class R>
    static void Reflect(R& r) {
        InputBlockingWindow::Reflect(r);
    }
};

// A 1080 x 1920 headless canvas with a Local root, the window factory and queue from the container,
// and a counter of input blocks as the input service keeps it.
class WindowsFixture : public ::testing::Test {
protected:
    WindowsFixture() {
        previousRoot_ = Resources::Root();
        Resources::SetRoot(std::filesystem::path(STOREYLINE_FIXTURES_DIR) / "windows");
        Resources::ClearCache();
        // The cache is static and outlives a fixture, so templates loaded by an earlier test must
        // be dropped before this one loads its own.
        UIFactory::Cache().clear();
        world.Service<CanvasSystem>().SetScreenSize({1080, 1920});

        bus = &di::InstallSignalBus(container);
        // The signals are declared before the subscriptions below and before the window bindings
        // that work with them.
        bus->DeclareSignal<DisableInput>();
        bus->DeclareSignal<EnableInput>();
        disable_ = bus->Subscribe<DisableInput>([this] { ++inputBlocks; });
        // The counter stops at zero: an EnableInput without a matching DisableInput leaves 0, not
        // -1, so the next block still counts as 1.
        enable_ = bus->Subscribe<EnableInput>([this] { inputBlocks = inputBlocks > 0 ? inputBlocks - 1 : 0; });
        BindWindowFactory(container);
        BindQueuedWindowFactory(container);
        factory = &container.Resolve<IUIFactory>();
        queue = &container.Resolve<IQueuedWindowFactory>();
    }
    ~WindowsFixture() override {
        Resources::SetRoot(previousRoot_);
        Resources::ClearCache();
        UIFactory::Cache().clear();
    }

    // The scene's own root, with separate parents for windows and pop-ups.
    UIRoot* MakeSceneRoot(UIRootType type = UIRootType::Local) {
        auto* go = GameObject::Create("SceneRoot");
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>();
        auto* windows = GameObject::Create("Windows", &go->transform());
        windows->AddComponent<RectTransform>()->Stretch();
        auto* popUps = GameObject::Create("PopUps", &go->transform());
        popUps->AddComponent<RectTransform>()->Stretch();
        auto* root = go->AddComponent<UIRoot>();
        root->type = type;
        // The two parents are separate objects, so a test can tell from the parent alone whether a
        // window was treated as a pop-up.
        root->windowsParent = Ref<GameObject>(windows);
        root->popUpsParent = Ref<GameObject>(popUps);
        return root;
    }

    // Runs whole steps and rounds up: 0.1 s is two steps of 0.05, 0.12 s is three. The small
    // margin keeps float error in t from adding an extra step, which would upset tests that check
    // just before and just after a fade ends.
    void Wait(float seconds, float dt = 0.05f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) world.Step(dt);
    }

    std::vector<std::string> OpenNames() const {
        std::vector<std::string> out;
        for (auto* w : factory->OpenedWindows()) out.push_back(w->gameObject().name());
        return out;
    }

    // Members are destroyed in reverse order: the connections go first, then the container, and
    // the world last, so the world outlives what the container holds.
    World world;
    di::Container container;
    di::SignalBus* bus = nullptr;
    IUIFactory* factory = nullptr;
    IQueuedWindowFactory* queue = nullptr;
    int inputBlocks = 0;

private:
    std::filesystem::path previousRoot_;
    Connection disable_, enable_;
};

}  // namespace windowstest
