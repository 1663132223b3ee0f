#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/ui/gamewindows/BuildingBoosterTimerView.h"
#include "game/ui/windows/Window.h"

#include <vector>

namespace game {

class IInputProvider;
class ILevelProvider;
// The title screen: the first press anywhere closes it, and closing it starts the game. Its buttons take
// their presses before the game's input sees them, so they open their screens without starting play.
class HomeWindow : public Window {
public:
    void Start() override;
    void OnDestroy() override { pointerDown_.Disconnect(); }
    void SwitchToSettings();
    // Opens the shop when this build has a shop screen listening; otherwise it says so in the log and
    // nothing happens on the screen.
    void SwitchToShop();

    template <class R>
    static void Reflect(R& r) {
        Window::Reflect(r);
        r.Inject(&HomeWindow::InputProvider_).Inject(&HomeWindow::SignalBus_);
        r.Method("SwitchToSettings", &HomeWindow::SwitchToSettings);
        r.Method("SwitchToShop", &HomeWindow::SwitchToShop);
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
// Sound, music, vibration and language; the game waits while it is open.
class SettingsWindow : public InputBlockingWindow {
public:
    template <class R>
    static void Reflect(R& r) {
        InputBlockingWindow::Reflect(r);
        r.Method("Close", &SettingsWindow::Close);
    }
};

// The first-run hint over the play field; the player's first drag closes it.
class TutorialWindow : public Window {
public:
    void Start() override;
    void OnDestroy() override { drag_.Disconnect(); }

    template <class R>
    static void Reflect(R& r) {
        Window::Reflect(r);
        r.Inject(&TutorialWindow::InputProvider_);
    }

private:
    IInputProvider* InputProvider_ = nullptr;
    engine::Connection drag_;
};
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

// The end of a won level: its start-next action completes the level, once. The builder waits while it
// is open.
class LevelCompletedWindow : public InputBlockingWindow {
public:
    engine::Event<> OnStartNext;

    void StartNext();

    template <class R>
    static void Reflect(R& r) {
        InputBlockingWindow::Reflect(r);
        r.Method("StartNext", &LevelCompletedWindow::StartNext);
    }

protected:
    void OnWindowOpened() override;
};

// Shows, inside the level completed window, the reward object of the level just reached: entry n-1 of
// rewards for level n, nothing when the list is shorter.
class ShowLevelReward : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> rewards;

    void Start() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("rewards", &ShowLevelReward::rewards);
        r.Inject(&ShowLevelReward::LevelProvider_);
    }

private:
    ILevelProvider* LevelProvider_ = nullptr;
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
