#include "game/screens/gamewindows/LevelGoalReachedWindow.h"

#include "game/foundation/values/StoredValue.h"

namespace game {

static const engine::ComponentRegistration<LevelGoalReachedWindow> STOREYLINE_UNIQUE_NAME(registration)("LevelGoalReachedWindow");

void ShowLevelGoalReachedCommand::Execute() {
    StoredValue<bool> shown(ShownKey, false);
    if (shown.Value()) return;
    // Stored before the window opens: a game that quits while it shows does not show it again.
    shown.SetValue(true);
    UIFactory->CreateWindow<LevelGoalReachedWindow>(UIRootType::Local, false);
}

}  // namespace game
