/*
 * Chooses between starting the booster and queuing its window by a stored flag, which the first
 * run sets and later runs find set. A missing provider or factory simply skips its call.
 */
#include "game/offers/ActivateBuildingBoosterCommand.h"

#include "game/construction/offers/IAutoBuilderProvider.h"
#include "game/foundation/values/StoredValue.h"
#include "game/screens/gamewindows/OfferWindows.h"
#include "game/ui/windows/IQueuedWindowFactory.h"

namespace game {

void ActivateBuildingBoosterCommand::Execute() {
    StoredValue<bool> usedBefore(UsedKey, false);
    if (!usedBefore.Value()) {
        usedBefore.SetValue(true);
        if (BuildingBoosterProvider) BuildingBoosterProvider->ActivateBooster();
        return;
    }
    if (QueuedWindowFactory) QueuedWindowFactory->CreateQueuedWindow<BuildingBoosterActivateWindow>();
}

}  // namespace game
