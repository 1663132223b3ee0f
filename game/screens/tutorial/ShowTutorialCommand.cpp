#include "game/screens/tutorial/ShowTutorialCommand.h"

#include "game/foundation/values/StoredValue.h"
#include "game/ui/gamewindows/GameWindows.h"
#include "game/ui/windows/IUIFactory.h"

#include <memory>

namespace game {

void ShowTutorialCommand::Execute() {
    StoredValue<bool> shown(ShownKey, false);
    if (shown.Value() || !CoroutineProvider || !UIFactory) return;
    CoroutineProvider->StartCoroutine(TutorialRoutine(UIFactory, delayBeforeTutorial));
}

engine::Routine ShowTutorialCommand::TutorialRoutine(IUIFactory* factory, float delay) {
    co_await engine::WaitForSeconds{delay};
    auto* window = factory->CreateWindow<TutorialWindow>(UIRootType::Local, false);
    if (!window) co_return;
    // Stored when it starts closing, so a game that quits while it shows brings it back next time.
    auto closing = std::make_shared<engine::Connection>();
    *closing = window->Closing.Subscribe([closing] {
        closing->Disconnect();
        StoredValue<bool>(ShownKey, false).SetValue(true);
    });
}

}  // namespace game
