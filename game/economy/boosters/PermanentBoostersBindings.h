#pragma once

namespace engine::di {
class Container;
}

namespace game {

// The permanent boosters' settings, accessibility checker, system and signals, as the game's systems
// module binds them.
void BindPermanentBoosters(engine::di::Container& container);
// Their save record, bound with the game's other savers.
void BindPermanentBoostersSaver(engine::di::Container& container);

}  // namespace game
