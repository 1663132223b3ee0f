#pragma once

#include "engine/core/Reflection.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/commands/Command.h"
#include "game/ui/windows/IUIFactory.h"
#include "game/ui/windows/Window.h"

namespace game {

// Tells the player the level's goal is reached; its button closes it.
class LevelGoalReachedWindow : public InputBlockingWindow {
public:
    template <class R>
    static void Reflect(R& r) {
        InputBlockingWindow::Reflect(r);
        r.Method("Close", &LevelGoalReachedWindow::Close);
    }
};

// Opens the level-goal window the first time a goal is reached, once per installation. Never holds its
// chain.
class ShowLevelGoalReachedCommand : public LockableCommand {
public:
    static constexpr const char* ShownKey = "ShownLevelGoalReached";

    void Execute() override;

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&ShowLevelGoalReachedCommand::UIFactory);
    }

    IUIFactory* UIFactory = nullptr;
};

}  // namespace game
