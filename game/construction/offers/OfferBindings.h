#pragma once

namespace engine::di {
class Container;
}

namespace game {

// The builder-bot and building-booster offers with their signals and chains.
void BindConstructionOffers(engine::di::Container& container);

}  // namespace game
