#pragma once

namespace engine::di {
class Container;
}

namespace game {

// The player level's settings, system and signals, as the game's systems module binds them.
void BindPlayerLeveling(engine::di::Container& container);
// Its save record, bound with the game's other savers.
void BindPlayerLevelingSaver(engine::di::Container& container);

}  // namespace game
