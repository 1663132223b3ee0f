/*
 * Turns a level number into a Level holding that number with the config and order found for it. A
 * missing levels order or a failed lookup gives null, not a partly filled Level.
 */
#include "engine/core/Log.h"
#include "game/foundation/levels/Level.h"

namespace game {

std::shared_ptr<const Level> PrefabLevelBuilder::BuildLevel(int levelNumber) {
    if (!levelsOrder_) {
        engine::Log::Error("Level {} cannot be built: no levels order is bound", levelNumber);
        return nullptr;
    }
    auto found = levelsOrder_->GetLevelConfig(levelNumber);
    if (!found) return nullptr;
    auto level = std::make_shared<Level>();
    level->LevelNumber = levelNumber;
    level->Config = std::move(found->first);
    level->Order = std::move(found->second);
    return level;
}

}  // namespace game
