#include "game/screens/tutorial/ShowTutorialCommand.h"

#include "game/foundation/values/StoredValue.h"

namespace game {

void ShowTutorialCommand::Execute() {
    StoredValue<bool> shown(ShownKey, false);
    if (shown.Value()) return;
    CoroutineProvider->StartCoroutine(TutorialRoutine());
}

engine::Routine ShowTutorialCommand::TutorialRoutine() { co_return; }

}  // namespace game
