/*
 * Holds the behaviour of the game's windows, which mostly turn input or button presses into
 * signals and then close. The home and tutorial windows wait for a first press or drag, and the
 * level result windows announce the outcome before closing. Missing injected services are
 * tolerated: the step that needs them is skipped.
 */
#include "game/ui/gamewindows/GameWindows.h"

#include "engine/core/Reflection.h"
#include "engine/core/Log.h"
#include "game/foundation/levels/LevelProvider.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/input/IInputProvider.h"
#include "game/ui/windows/WindowCommands.h"

#include <typeindex>

namespace game {

static const engine::ComponentRegistration<HomeWindow> STOREYLINE_UNIQUE_NAME(homeRegistration)("HomeWindow");
static const engine::ComponentRegistration<JoystickWindow> STOREYLINE_UNIQUE_NAME(joystickRegistration)("JoystickWindow");
static const engine::ComponentRegistration<SettingsWindow> STOREYLINE_UNIQUE_NAME(settingsRegistration)("SettingsWindow");
static const engine::ComponentRegistration<OpenWindowButton<SettingsWindow>> STOREYLINE_UNIQUE_NAME(openSettingsRegistration)(
    "OpenSettingsWindowButton");
static const engine::ComponentRegistration<GameWindow> STOREYLINE_UNIQUE_NAME(gameRegistration)("GameWindow");
static const engine::ComponentRegistration<TutorialWindow> STOREYLINE_UNIQUE_NAME(tutorialRegistration)("TutorialWindow");
static const engine::ComponentRegistration<ShowLevelReward> STOREYLINE_UNIQUE_NAME(rewardRegistration)("ShowLevelReward");
static const engine::ComponentRegistration<LevelCompletedWindow> STOREYLINE_UNIQUE_NAME(completedRegistration)("LevelCompletedWindow");
static const engine::ComponentRegistration<LevelFailedWindow> STOREYLINE_UNIQUE_NAME(failedRegistration)("LevelFailedWindow");
static const engine::ComponentRegistration<NotEnoughMoneyWindow> STOREYLINE_UNIQUE_NAME(noMoneyRegistration)("NotEnoughMoneyWindow");
static const engine::ComponentRegistration<NotEnoughKeysWindow> STOREYLINE_UNIQUE_NAME(noKeysRegistration)("NotEnoughKeysWindow");

void HomeWindow::Start() {
    if (!InputProvider_) return;
    pointerDown_ = InputProvider_->OnPointerDown().Subscribe([this](engine::Vector2) {
        // Disconnected first, so that another press while the window is closing cannot call Close
        // again.
        pointerDown_.Disconnect();
        Close();
    });
}

void HomeWindow::BeforeClosing() {
    // Needed as well as the disconnect in Start's handler, because the window can be closed
    // without a press.
    pointerDown_.Disconnect();
    if (SignalBus_) SignalBus_->Fire<SwitchingToGame>();
}

void HomeWindow::SwitchToSettings() {
    // The game:: prefix is required: inside this method the bare name means the method, not the
    // signal type.
    if (SignalBus_) SignalBus_->Fire<game::SwitchToSettings>();
}

void HomeWindow::SwitchToShop() {
    // A declared signal without subscribers would open nothing, so both are checked and the
    // warning covers either case.
    if (SignalBus_ && SignalBus_->IsDeclared<game::SwitchToShop>() &&
        SignalBus_->SubscriberCount(std::type_index(typeid(game::SwitchToShop))) > 0) {
        SignalBus_->Fire<game::SwitchToShop>();
        return;
    }
    engine::Log::Warning("Home screen: the shop was asked for, but this build has no shop screen; nothing opens");
}

void TutorialWindow::Start() {
    if (!InputProvider_) return;
    drag_ = InputProvider_->OnDrag().Subscribe([this](const Drag&) {
        drag_.Disconnect();
        Close();
    });
}

void LevelCompletedWindow::OnWindowOpened() {
    InputBlockingWindow::OnWindowOpened();
    if (signalBus_ && signalBus_->IsDeclared<LevelCompletedWindowOpened>())
        signalBus_->Fire(LevelCompletedWindowOpened{this});
}

void LevelCompletedWindow::StartNext() {
    // A second press during closing is ignored, so LevelCompleted is fired once.
    if (IsClosing()) return;
    OnStartNext.Invoke();
    if (signalBus_) signalBus_->FireThroughInterfaces<LevelCompleted>();
    Close();
}

void ShowLevelReward::Start() {
    if (!LevelProvider_) return;
    const int n = LevelProvider_->CurrentLevelNumber();
    // Level numbers start at 1: level 3 shows rewards[2]. The lower bound keeps 0 from wrapping to
    // a huge index, and a level beyond the list shows no reward.
    if (n >= 1 && rewards.size() >= static_cast<size_t>(n))
        if (auto* reward = rewards[static_cast<size_t>(n) - 1].Get()) reward->SetActive(true);
}

void LevelFailedWindow::Restart() {
    // Keeps a repeated press from firing LevelFailed twice.
    if (IsClosing()) return;
    if (SignalBus_) SignalBus_->FireThroughInterfaces<LevelFailed>();
    Close();
}

}  // namespace game
