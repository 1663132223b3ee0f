#pragma once

namespace engine::di {
class Container;
}

namespace game {

// The bots factory, one for the run, under its interface and its own type. Needs BotsSettings bound.
void BindBots(engine::di::Container& container);

}  // namespace game
