#include "game/modules/LevelResetCommands.h"

#include "game/foundation/pools/UniversalPool.h"

namespace game {

PoolsCommand::PoolsCommand(engine::di::Container& container) : pools_(container.ResolveAll<IUniversalPool>()) {}

void ClearPoolsCommand::Execute() {
    for (auto* pool : pools_) pool->ClearAll();
}

void RefillPoolsCommand::Execute() {
    for (auto* pool : pools_) pool->RefillAll();
}

}  // namespace game
