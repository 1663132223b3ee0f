#pragma once

#include "game/construction/offers/IAutoBuilderProvider.h"
#include "game/foundation/commands/Command.h"
#include "game/ui/windows/IQueuedWindowFactory.h"

namespace game {

// A picked-up building booster: the first one on this device starts the booster at once, every later
// one offers it in its window, behind the offer windows queued before.
class ActivateBuildingBoosterCommand : public LockableCommand {
public:
    static constexpr const char* UsedKey = "BuildingBoosterUsed";

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&ActivateBuildingBoosterCommand::BuildingBoosterProvider)
            .Inject(&ActivateBuildingBoosterCommand::QueuedWindowFactory);
    }

    void Execute() override;

    IBuildingBoosterProvider* BuildingBoosterProvider = nullptr;
    IQueuedWindowFactory* QueuedWindowFactory = nullptr;
};

}  // namespace game
