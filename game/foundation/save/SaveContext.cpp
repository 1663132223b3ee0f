/*
 * Adds and removes reasons for blocking saves; saving is possible again once the list is empty.
 */
#include "game/foundation/save/SaveContext.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

#include <algorithm>

namespace game {

void SaveContext::ApplyBehaviour(SaveBehaviour behaviour, SaveBlockingContext context) {
    if (behaviour == SaveBehaviour::SaveDisabled) {
        blockers_.push_back(context);
        return;
    }
    auto it = std::find(blockers_.begin(), blockers_.end(), context);
    if (it == blockers_.end()) {
        engine::Log::Error("trying to remove {0} blocking context when it wasn't blocking!",
                           engine::EnumToString(context));
        return;
    }
    // Removes a single entry, so a context that was disabled twice must be enabled twice.
    blockers_.erase(it);
}

}  // namespace game
