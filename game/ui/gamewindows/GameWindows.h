#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/ui/gamewindows/BuildingBoosterTimerView.h"
#include "game/ui/windows/Window.h"

namespace game {

class IInputProvider;
// The title screen: the first press anywhere closes it, and closing it starts the game.
class HomeWindow : public Window {
public:
    void Start() override;
    void OnDestroy() override { pointerDown_.Disconnect(); }
    // The settings action.
    void OpenSettings();

    template <class R>
    static void Reflect(R& r) {
        Window::Reflect(r);
        r.Inject(&HomeWindow::InputProvider_).Inject(&HomeWindow::SignalBus_);
        r.Method("OpenSettings", &HomeWindow::OpenSettings);
    }

protected:
    void BeforeClosing() override;

private:
    IInputProvider* InputProvider_ = nullptr;
    engine::di::SignalBus* SignalBus_ = nullptr;
    engine::Connection pointerDown_;
};

// Carries the joystick view; nothing of its own.
class JoystickWindow : public Window {};
class SettingsWindow : public Window {};
// The heads-up display.
class GameWindow : public Window {
public:
    template <class R>
    static void Reflect(R& r) {
        Window::Reflect(r);
        r.Field("MoneyView", &GameWindow::MoneyView).Field("KeysView", &GameWindow::KeysView);
        r.Field("BoosterTimerView", &GameWindow::BoosterTimerView).Field("ResidentsIcon", &GameWindow::ResidentsIcon);
    }

    // The balance views: flying icons aim at them and the not-enough notices shake them.
    engine::Ref<engine::GameObject> MoneyView;
    engine::Ref<engine::GameObject> KeysView;
    engine::Ref<BuildingBoosterTimerView> BoosterTimerView;
    // Where the icons of residents moving in fly to.
    engine::Ref<engine::GameObject> ResidentsIcon;
};
// A short notice while the player stands in a zone the wallet cannot pay; closed on leaving it.
class NotEnoughMoneyWindow : public Window {};
class NotEnoughKeysWindow : public Window {};
// The heads-up display's level bar.
class PlayerLevelingWindow : public Window {};

// The end of a won level: its start-next action completes the level, once.
class LevelCompletedWindow : public Window {
public:
    engine::Event<> OnStartNext;

    void StartNext();

    template <class R>
    static void Reflect(R& r) {
        Window::Reflect(r);
        r.Inject(&LevelCompletedWindow::SignalBus_);
        r.Method("StartNext", &LevelCompletedWindow::StartNext);
    }

protected:
    void OnWindowOpened() override;

private:
    engine::di::SignalBus* SignalBus_ = nullptr;
};

// The end of a lost level: its restart action ends the level, once.
class LevelFailedWindow : public Window {
public:
    void Restart();

    template <class R>
    static void Reflect(R& r) {
        Window::Reflect(r);
        r.Inject(&LevelFailedWindow::SignalBus_);
        r.Method("Restart", &LevelFailedWindow::Restart);
    }

private:
    engine::di::SignalBus* SignalBus_ = nullptr;
};

}  // namespace game
