#pragma once

#include "engine/canvas/Selectable.h"
#include "engine/core/GameObject.h"
#include "game/foundation/commands/Command.h"
#include "game/ui/windows/IQueuedWindowFactory.h"
#include "game/ui/windows/IUIFactory.h"

#include <stdexcept>

// Small steps of the command chains that open and close windows. None of them holds its chain.
namespace game {

// Opens a T in the Local root unless one is already open.
template <class T>
class CreateWindow : public LockableCommand {
public:
    IUIFactory* UIFactory = nullptr;
    void Execute() override {
        if (!UIFactory->IsOpen<T>()) UIFactory->CreateWindow<T>(UIRootType::Local, false);
    }
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&CreateWindow::UIFactory);
    }
};

template <class T>
class CreateGlobalWindow : public LockableCommand {
public:
    IUIFactory* UIFactory = nullptr;
    void Execute() override {
        if (!UIFactory->IsOpen<T>()) UIFactory->CreateWindow<T>(UIRootType::Global, false);
    }
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&CreateGlobalWindow::UIFactory);
    }
};

template <class T>
class CloseWindow : public LockableCommand {
public:
    IUIFactory* UIFactory = nullptr;
    void Execute() override { UIFactory->CloseWindow<T>(); }
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&CloseWindow::UIFactory);
    }
};

template <class T>
class CreateQueuedWindowCommand : public LockableCommand {
public:
    IQueuedWindowFactory* Factory = nullptr;
    void Execute() override { Factory->CreateQueuedWindow<T>(); }
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&CreateQueuedWindowCommand::Factory);
    }
};

// A button that opens a T on every click, open or not. Each window type that has one registers it:
// `static const engine::ComponentRegistration<OpenWindowButton<ShopWindow>> r("OpenShopWindowButton");`
template <class T>
class OpenWindowButton : public engine::Component {
public:
    IUIFactory* UIFactory = nullptr;

    void Awake() override {
        auto* button = gameObject().template GetComponent<engine::Button>();
        if (!button) throw std::logic_error("OpenWindowButton on \"" + gameObject().name() + "\" needs a Button");
        click_ = button->onClick.Subscribe([this] {
            if (UIFactory) UIFactory->CreateWindow<T>(UIRootType::Local, false);
        });
    }

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&OpenWindowButton::UIFactory);
    }

private:
    engine::Connection click_;
};

}  // namespace game
