#pragma once

namespace engine::di {
class Container;
}

namespace game {

// The views factories of the permanent booster and floor design windows, each as a single under its own
// type; the game's factories module calls it.
void BindWindowViewsFactories(engine::di::Container& container);

}  // namespace game
