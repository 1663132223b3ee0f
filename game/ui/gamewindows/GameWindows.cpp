#include "game/ui/gamewindows/GameWindows.h"

#include "engine/core/Reflection.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/input/IInputProvider.h"

namespace game {

static const engine::ComponentRegistration<HomeWindow> homeRegistration("HomeWindow");
static const engine::ComponentRegistration<JoystickWindow> joystickRegistration("JoystickWindow");
static const engine::ComponentRegistration<SettingsWindow> settingsRegistration("SettingsWindow");
static const engine::ComponentRegistration<GameWindow> gameRegistration("GameWindow");
static const engine::ComponentRegistration<PlayerLevelingWindow> levelingRegistration("PlayerLevelingWindow");
static const engine::ComponentRegistration<LevelCompletedWindow> completedRegistration("LevelCompletedWindow");
static const engine::ComponentRegistration<LevelFailedWindow> failedRegistration("LevelFailedWindow");
static const engine::ComponentRegistration<NotEnoughMoneyWindow> noMoneyRegistration("NotEnoughMoneyWindow");
static const engine::ComponentRegistration<NotEnoughKeysWindow> noKeysRegistration("NotEnoughKeysWindow");

void HomeWindow::Start() {
    if (!InputProvider_) return;
    pointerDown_ = InputProvider_->OnPointerDown().Subscribe([this](engine::Vector2) {
        pointerDown_.Disconnect();
        Close();
    });
}

void HomeWindow::BeforeClosing() {
    pointerDown_.Disconnect();
    if (SignalBus_) SignalBus_->Fire<SwitchingToGame>();
}

void HomeWindow::OpenSettings() {
    if (SignalBus_) SignalBus_->Fire<SwitchToSettings>();
}

void LevelCompletedWindow::OnWindowOpened() {
    if (SignalBus_ && SignalBus_->IsDeclared<LevelCompletedWindowOpened>())
        SignalBus_->Fire(LevelCompletedWindowOpened{this});
}

void LevelCompletedWindow::StartNext() {
    if (IsClosing()) return;
    OnStartNext.Invoke();
    if (SignalBus_) SignalBus_->FireThroughInterfaces<LevelCompleted>();
    Close();
}

void LevelFailedWindow::Restart() {
    if (IsClosing()) return;
    if (SignalBus_) SignalBus_->FireThroughInterfaces<LevelFailed>();
    Close();
}

}  // namespace game
